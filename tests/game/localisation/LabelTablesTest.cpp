/*
 * Checks the wording of the two label tables, one for the menu and one for the GUI, through their
 * lookup by row and language index. The tests sweep rows and languages for general rules such as
 * no empty cell and capitals only, then compare single cells with literal texts. Language 0 is
 * English, 1 Turkish, 2 German, 3 French, 4 Spanish, 5 and 6 the two Portuguese columns, and 7
 * Russian. Rows that hold lists or paragraphs are cut up with a local helper before their parts
 * are compared.
 */
#include "game/localisation/GUILabelTable.h"
#include "game/localisation/MenuLabelTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{
namespace
{

// Cuts at each separator and keeps empty parts, so n separators give n + 1 parts and the result
// has at least one. The parts are views into aText, whose storage must outlive them. The separator
// must not be empty, since it would match at the same place again and again.
std::vector<std::string_view> Split(std::string_view aText, std::string_view aSeparator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at; (at = aText.find(aSeparator, start)) != std::string_view::npos;
         start = at + aSeparator.size())
        parts.push_back(aText.substr(start, at - start));
    // The rest after the last separator; without a separator, start is still 0 and this is the
    // whole text.
    parts.push_back(aText.substr(start));
    return parts;
}

TEST(LabelTables, EveryCellOfBothTablesHoldsAText)
{
    // The sizes are pinned because other tests use row numbers as literals, such as 141 and 45 for
    // the first row past each end.
    EXPECT_EQ(MenuLabelTable::ROW_COUNT, 141);
    EXPECT_EQ(GUILabelTable::ROW_COUNT, 45);
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        for (int id = 0; id < MenuLabelTable::ROW_COUNT; ++id)
            EXPECT_FALSE(MenuLabelTable::Text(id, language).empty())
                << "menu row " << id << " language " << language;
        for (int id = 0; id < GUILabelTable::ROW_COUNT; ++id)
            EXPECT_FALSE(GUILabelTable::Text(id, language).empty())
                << "GUI row " << id << " language " << language;
    }
}

TEST(LabelTables, RowsOutsideGiveNoTextAndLanguagesOutsideGiveEnglish)
{
    // Both sides of the valid range are tried with a valid language, so only the row can cause the
    // empty answer.
    for (const int id : {-1, 141, 1000})
        EXPECT_EQ(MenuLabelTable::Text(id, 0), "");
    for (const int id : {-1, 45})
        EXPECT_EQ(GUILabelTable::Text(id, 0), "");
    // A wrong language is treated more gently than a wrong row: the cell of column 0 is returned
    // instead of nothing.
    for (const int language : {-1, 8})
    {
        EXPECT_EQ(MenuLabelTable::Text(1, language), "BACK");
        EXPECT_EQ(GUILabelTable::Text(0, language), "BUY NITRO");
    }
}

TEST(LabelTables, LettersAreCapitals)
{
    // Small letters of the scripts in use; only the hex digits of colour markup may be small.
    const std::vector<std::string_view> smalls = {
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q",
        "r", "s", "t", "u", "v", "w", "x", "y", "z", "ı", "ş", "ğ", "ü", "ö", "ç", "é", "è",
        "ê", "à", "á", "ã", "ó", "õ", "í", "ú", "ñ", "ä", "а", "е", "и", "о", "у", "я", "ы"};
    auto check = [&](std::string_view aText, const std::string& aWhere)
    {
        // A copy is needed because the markup is cut out of it, while the failure message still
        // shows the full text.
        std::string text(aText);
        // Without this step the "f" in [ff0000] would count as a small letter. Only these two
        // exact tags are removed, so another colour code with small hex digits would be reported.
        for (const char* markup : {"[ff0000]", "[-]"})
            for (size_t at; (at = text.find(markup)) != std::string::npos;)
                text.erase(at, std::string_view(markup).size());
        // Letters beyond ASCII are searched as whole UTF-8 sequences. The German ß is not in the
        // list, as it stays within capital text and the consent rows contain it.
        for (std::string_view small : smalls)
            EXPECT_EQ(text.find(small), std::string::npos) << aWhere << ": " << aText;
    };
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        for (int id = 0; id < MenuLabelTable::ROW_COUNT; ++id)
            check(MenuLabelTable::Text(id, language), "menu " + std::to_string(id));
        for (int id = 0; id < GUILabelTable::ROW_COUNT; ++id)
            check(GUILabelTable::Text(id, language), "GUI " + std::to_string(id));
    }
}

TEST(MenuLabelTable, ControllerRowIsTheOnlyOneWithThreeItems)
{
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        for (int id = 0; id < MenuLabelTable::ROW_COUNT; ++id)
        {
            // Two semicolons in row 66 give three parts; a stray semicolon in another row would
            // give two and fail.
            const size_t parts = Split(MenuLabelTable::Text(id, language), ";").size();
            EXPECT_EQ(parts, id == 66 ? 3u : 1u) << "row " << id << " language " << language;
        }
    }
    EXPECT_EQ(Split(MenuLabelTable::Text(66, 0), ";"),
              (std::vector<std::string_view>{"TILT", "BUTTONS", "WHEEL"}));
    EXPECT_EQ(Split(MenuLabelTable::Text(66, 7), ";"),
              (std::vector<std::string_view>{"НАКЛОН", "КНОПКИ", "РУЛЬ"}));
}

TEST(MenuLabelTable, AssertedTexts)
{
    struct Case
    {
        int mId;
        int mLanguage;
        std::string_view mText;
    };
    // The comparison is exact, so blanks count too: row 82 ends in one, and the German row 134 has
    // two in a row.
    const Case cases[] = {
        {0, 2, "NÄCHTER"},
        {82, 0, "TOTAL DRIVE TIME: "},
        {70, 5, "DISTÂNCIA TOTAL PERCORRIDA :"},
        {70, 6, "DISTÂNCIA TOTAL PERCORRIDA"},
        {134, 0, "ENTER THE [ff0000]SAME[-] NUMBER WITH YOUR FRIEND"},
        {134, 3, "ENTREZ LE MÊME NUMÉRO DE CHAMBRE AVEC VOTRE AMI"},
        {134, 2, "GEBEN SIE DIE [ff0000]GLEICHE[-]  ZIMMERNUMMER MIT IHREM FREUND EIN"},
        {112, 1, "GAME CENTER"},
        {4, 1, "PLAY OYUNLAR"},
        {29, 6, "CONTROLOS"},
        {128, 3, "-TERMINER\n EN PREMIER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuLabelTable::Text(c.mId, c.mLanguage), c.mText)
            << "row " << c.mId << " language " << c.mLanguage;
}

TEST(MenuLabelTable, SharedAndRelatedRows)
{
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        EXPECT_EQ(MenuLabelTable::Text(4, language), MenuLabelTable::Text(98, language));
        EXPECT_EQ(MenuLabelTable::Text(112, language), "GAME CENTER");
        // Turkish is left out here because its cell reads "PLAY OYUNLAR", which AssertedTexts
        // checks.
        if (language != 1)
        {
            EXPECT_EQ(MenuLabelTable::Text(4, language), "GOOGLE PLAY");
        }
        // The French text has no markup; every other one colours one word.
        EXPECT_EQ(MenuLabelTable::Text(134, language).find("[ff0000]") != std::string_view::npos,
                  language != 3);
        const std::vector<std::string_view> parts = Split(MenuLabelTable::Text(133, language), "\n");
        EXPECT_EQ(parts.size(), 2u) << language;
        // Comparing two truth values tests both directions: the name must be in the first line for
        // seven languages and must be absent in Turkish. Reading parts[0] is valid even after a
        // failed size check, since Split returns at least one part.
        EXPECT_EQ(parts[0].find("KESTRANO") != std::string_view::npos, language != 1) << language;
        EXPECT_EQ(MenuLabelTable::Text(133, language).ends_with(' '), language != 1 && language != 7)
            << language;
    }
    // These two rows are compared only in English and Turkish; nothing is asserted about the other
    // columns.
    EXPECT_EQ(MenuLabelTable::Text(46, 0), MenuLabelTable::Text(129, 0));
    EXPECT_EQ(MenuLabelTable::Text(46, 1), MenuLabelTable::Text(129, 1));
}

TEST(MenuLabelTable, PortugueseColumnsDifferOnlyInFiveRows)
{
    // Row 70 is one example: column 5 ends in " :" and column 6 does not. A listed row that
    // becomes equal fails just like an unlisted one that starts to differ.
    const std::vector<int> differing = {29, 70, 92, 94, 96};
    for (int id = 0; id < MenuLabelTable::ROW_COUNT; ++id)
    {
        const bool differs = MenuLabelTable::Text(id, 5) != MenuLabelTable::Text(id, 6);
        EXPECT_EQ(differs, std::find(differing.begin(), differing.end(), id) != differing.end())
            << "row " << id;
    }
}

TEST(GUILabelTable, RowsSharedWithTheMenuTable)
{
    // Each pair is a GUI row followed by the menu row that must hold the same text, so an edit to
    // one table has to be made in the other as well.
    const std::pair<int, int> shared[] = {{21, 87}, {33, 131}, {38, 95}, {40, 111}, {44, 0}};
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        for (const auto& [gui, menu] : shared)
            EXPECT_EQ(GUILabelTable::Text(gui, language), MenuLabelTable::Text(menu, language))
                << "GUI " << gui << " language " << language;
        EXPECT_EQ(GUILabelTable::Text(14, language), "XXXXX");
    }
    EXPECT_EQ(GUILabelTable::Text(44, 2), "NÄCHTER");
    EXPECT_EQ(GUILabelTable::Text(31, 7), "ОСТАЛЬНОЕ\nОСТАЛЬНОЕ");
    EXPECT_EQ(GUILabelTable::Text(19, 4), "ÚLTIMO\nADELANTAMIENTO ");
    EXPECT_NE(GUILabelTable::Text(35, 0).find("USERS  UNDER"), std::string_view::npos);
    // Row 42 is the single GUI row whose Portuguese columns must differ.
    for (int id = 0; id < GUILabelTable::ROW_COUNT; ++id)
        EXPECT_EQ(GUILabelTable::Text(id, 5) != GUILabelTable::Text(id, 6), id == 42) << "row " << id;
}

TEST(GUILabelTable, ConsentRow41IsRow37WithoutItsSecondParagraph)
{
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        const std::vector<std::string_view> full = Split(GUILabelTable::Text(37, language), "\n\n");
        // An assertion that stops the test, because the lines below index full[0] to full[2].
        ASSERT_EQ(full.size(), 3u) << language;
        // Row 41 is rebuilt from the first and third paragraphs joined by a blank line, so changes
        // to row 37 outside its second paragraph must be repeated there.
        EXPECT_EQ(GUILabelTable::Text(41, language), std::string(full[0]) + "\n\n" + std::string(full[2]))
            << language;
        for (std::string_view paragraph : full)
        {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. The first Russian paragraph has a blank before its dash.
            const std::string_view start = language == 7 && paragraph == full[0] ? " -" : "-";
            EXPECT_EQ(paragraph.rfind(start, 0), 0u) << language << ": " << paragraph;
        }
        const std::string_view maker = language == 3 ? "ZQV JEUX" : "KESTRANO";
        EXPECT_NE(full[2].find(maker), std::string_view::npos) << language;
        EXPECT_EQ(full[1].find("KESTRANO") != std::string_view::npos, language != 1) << language;
    }
    EXPECT_NE(GUILabelTable::Text(37, 2).find("ß"), std::string_view::npos);
    EXPECT_NE(GUILabelTable::Text(41, 2).find("ß"), std::string_view::npos);
    EXPECT_EQ(GUILabelTable::Text(37, 7).front(), ' ');
}

} // namespace
} // namespace vel
