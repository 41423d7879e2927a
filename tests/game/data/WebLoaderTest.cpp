/*
 * Drives the URL loader, WWWRequest, the string keys and the prefab table without a network. A
 * scripted HTTP client holds prepared answers and records the requests, and a store in memory
 * takes the place of the preferences. A loader test scripts an answer for an address, calls the
 * loader and then runs frames, each of which polls the HTTP service and steps the engine; the
 * answers come back through callbacks that write to locals of the test. The prefab tests need only
 * the engine, so they have a fixture of their own.
 */
#include "DataFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/Base64.h"
#include "engine/platform/HttpService.h"
#include "engine/platform/ScriptedHttpClient.h"
#include "game/data/PrefabRefs.h"
#include "game/data/SettingsFile.h"
#include "game/data/URLLoader.h"
#include "game/data/WWWRequest.h"
#include "game/data/ZQVStringKeys.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/MemoryStore.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{
// A real PNG, made by the engine's own encoder so that the loader can decode it again. A pixel
// takes four bytes, all 0x7F, so a side of 2 gives 16 bytes of pixel data.
std::string PngBody(int aSide = 2)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(aSide * aSide * 4), 0x7F);
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(Image(aSide, aSide, pixels).EncodePng(png));
    return std::string(png.begin(), png.end());
}

// Installs the two shared services the loader works through, the HTTP service and the preference
// store, anew for each test, so that no request or cached picture passes from one test to the
// next.
class WebLoaderTest : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Store = test::InstallMemoryStore();
        Client = std::make_shared<ScriptedHttpClient>();
        HttpService::SetInstance(Client);
    }

    void TearDown() override
    {
        // Open requests are cancelled while the scripted client is still installed, since the next
        // line takes it away. A test that stops at a failed assertion can leave some waiting.
        HttpService::Instance().CancelAll();
        HttpService::SetInstance(nullptr);
        PreferenceStore::SetInstance(nullptr);
        EngineFixture::TearDown();
    }

    // Polls before it steps, so an answer that is ready in a frame is there for the engine's step
    // of the same frame. Sixty turns make one second of game time.
    void Frames(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
        {
            HttpService::Instance().Poll();
            Step();
        }
    }

    // Kept beside the installed instances so that tests can read the stored values and the
    // recorded requests.
    std::shared_ptr<test::MemoryStore> Store;
    std::shared_ptr<ScriptedHttpClient> Client;
};

// A peer's picture address: only the picture host over https is asked, and then only with the
// connection guard on; every other address shows the guest picture without a request.
TEST_F(WebLoaderTest, PeerPictureAddressesReachOnlyThePictureHost)
{
    struct Case
    {
        const char* Name;
        const char* Host;
        const char* Url;
        // True when one request goes out and a picture comes back; otherwise the answer is null,
        // with a log line and no request.
        bool Fetched;
    };
    // In the loopback, private and link-local rows the host set equals the host of the address, so
    // it is the kind of address that is refused and not a mismatch. In UserName the part before
    // the @ is only user information and the real host is evil.example. Port 443 is the https
    // default, so writing it out changes nothing, while 8080 is refused.
    const Case cases[] = {
        {"AllowedHost", "pictures.example", "https://pictures.example/a/1.png", true},
        {"AllowedHostAnyCase", "pictures.example", "https://Pictures.Example:443/2.png?s=96", true},
        {"OtherHost", "pictures.example", "https://evil.example/1.png", false},
        {"LookalikeHost", "pictures.example", "https://pictures.example.evil.example/1.png", false},
        {"Http", "pictures.example", "http://pictures.example/1.png", false},
        {"UserName", "pictures.example", "https://pictures.example@evil.example/1.png", false},
        {"OwnPort", "pictures.example", "https://pictures.example:8080/1.png", false},
        {"Loopback", "127.0.0.1", "https://127.0.0.1/1.png", false},
        {"LoopbackV6", "[::1]", "https://[::1]/1.png", false},
        {"Private", "192.168.1.20", "https://192.168.1.20/1.png", false},
        {"LinkLocal", "169.254.169.254", "https://169.254.169.254/latest/meta-data", false},
        {"NoHostSet", "", "https://pictures.example/1.png", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A good picture is scripted for the refused addresses too, so a null answer there cannot
        // come from a missing body.
        Client->SetBody(c.Url, PngBody());
        test::LogCapture log;
        // The client keeps the requests of the earlier rows, so each row compares with the count
        // before its own call.
        const std::size_t before = Client->Requests().size();
        int answers = 0;
        std::shared_ptr<const Image> picture;
        URLLoader::Instance().LoadPeerImage(c.Url, c.Host,
                                            [&](std::shared_ptr<const Image> aImage)
                                            {
                                                ++answers;
                                                picture = std::move(aImage);
                                            });
        Frames(3);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(picture != nullptr, c.Fetched);
        // Fatal on a mismatch, because the options of the last request are read next and would
        // otherwise belong to an earlier row.
        ASSERT_EQ(Client->Requests().size(), before + (c.Fetched ? 1u : 0u));
        if (c.Fetched)
        {
            const HttpRequestOptions& options = Client->RequestOptions().back();
            EXPECT_TRUE(options.PublicAddressesOnly);
            EXPECT_TRUE(options.HttpsOnly);
            EXPECT_FALSE(options.FollowRedirects);
        }
        else
            EXPECT_EQ(log.Count("is not fetched"), 1);
    }
}

TEST_F(WebLoaderTest, TextOfAnEmptyAnswerIsEmptyOnce)
{
    Client->SetBody("http://t/empty", "");
    std::vector<std::string> answers;
    URLLoader::Instance().GetText(
        "http://t/empty", [&](const std::string& aText) { answers.push_back(aText); }, 3);
    // 300 frames run past the time-out, which would give an empty text after 240; the single entry
    // shows that it does not answer a second time.
    Frames(300);
    EXPECT_EQ(answers, std::vector<std::string>{""});
}

TEST_F(WebLoaderTest, TextArrives)
{
    Client->SetBody("http://t/time", "2026*12*27*16*40*00", 2);
    std::vector<std::string> answers;
    URLLoader& loader = URLLoader::Instance();
    loader.GetText(
        "http://t/time", [&](const std::string& aText) { answers.push_back(aText); }, 3);
    // No frame has run yet and the answer is delayed by 2, so the text is still awaited.
    EXPECT_FALSE(loader.GetTextFinished());
    Frames(10);
    EXPECT_EQ(answers, std::vector<std::string>{"2026*12*27*16*40*00"});
    EXPECT_TRUE(loader.GetTextFinished());
}

TEST_F(WebLoaderTest, TextTimeOutAnswersOnceAndDropsTheLateBody)
{
    // Three seconds of time-out: the empty answer comes after four (240 frames).
    Client->SetBody("http://t/slow", "late", 300);
    std::vector<std::string> answers;
    URLLoader::Instance().GetText(
        "http://t/slow", [&](const std::string& aText) { answers.push_back(aText); }, 3);
    // Frame 230 lies before the empty answer at 240 and frame 250 after it. The last 100 frames
    // reach 350, past the delay of 300 on the body, and the list must still hold one entry.
    Frames(230);
    EXPECT_TRUE(answers.empty());
    Frames(20);
    EXPECT_EQ(answers, std::vector<std::string>{""});
    Frames(100);
    EXPECT_EQ(answers, std::vector<std::string>{""});
}

TEST_F(WebLoaderTest, PictureDownloadDecodesOrAnswersNull)
{
    Client->SetBody("http://t/a.png", PngBody(3));
    Client->SetBody("http://t/bad.png", "not a picture");
    Client->SetStatus("http://t/missing.png", 404);
    Client->SetBody("http://t/huge.png", std::string(URLLoader::PICTURE_MAX_BYTES + 1, 'x'));
    // Keyed by address, because the four downloads are under way together. Each callback keeps its
    // own url by value, as the loop variable moves on before the answers come.
    std::map<std::string, URLLoader::Picture> pictures;
    for (const char* url :
         {"http://t/a.png", "http://t/bad.png", "http://t/missing.png", "http://t/huge.png"})
        URLLoader::Instance().LoadTexture(url, [&pictures, url](URLLoader::Picture aPicture)
                                          { pictures[url] = aPicture; });
    Frames(3);
    // The size is checked first: operator[] adds a null entry for an absent key, which would make
    // a download that never answered look like one that answered null.
    ASSERT_EQ(pictures.size(), 4u);
    ASSERT_NE(pictures["http://t/a.png"], nullptr);
    EXPECT_EQ(pictures["http://t/a.png"]->Width(), 3);
    EXPECT_EQ(pictures["http://t/bad.png"], nullptr);
    EXPECT_EQ(pictures["http://t/missing.png"], nullptr);
    EXPECT_EQ(pictures["http://t/huge.png"], nullptr);
}

TEST_F(WebLoaderTest, CachedPictureRules)
{
    URLLoader& loader = URLLoader::Instance();
    int nulls = 0;
    loader.LoadTextureCached(
        "http://t/a.png", "", [&](URLLoader::Picture aPicture) { nulls += aPicture ? 0 : 1; }, false);
    // Without a cache key the null comes inside the call, before a frame has run, and no request
    // goes out.
    EXPECT_EQ(nulls, 1);
    EXPECT_TRUE(Client->Requests().empty());

    Client->SetBody("http://t/a.png", PngBody());
    URLLoader::Picture first;
    loader.LoadTextureCached(
        "http://t/a.png", "avatar", [&](URLLoader::Picture aPicture) { first = aPicture; }, false);
    Frames(2);
    ASSERT_NE(first, nullptr);
    // The picture is kept under the cache key behind a fixed prefix, as Base64 text.
    ASSERT_TRUE(Store->Values.contains("12azxc53xz_avatar"));
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(Base64::Decode(Store->Values["12azxc53xz_avatar"], bytes));

    URLLoader::Picture second;
    loader.LoadTextureCached(
        "http://t/a.png", "avatar", [&](URLLoader::Picture aPicture) { second = aPicture; }, false);
    // No frame has run since the call, so the picture came from the store and the request count
    // stays at 1.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Client->Requests().size(), 1u);

    // With the last argument true the stored picture is passed over and the address is asked
    // again.
    loader.LoadTextureCached(
        "http://t/a.png", "avatar", [&](URLLoader::Picture aPicture) { second = aPicture; }, true);
    Frames(2);
    EXPECT_EQ(Client->Requests().size(), 2u);
}

TEST_F(WebLoaderTest, InvalidCachedTextIsDroppedAndDownloadedAgain)
{
    // Spaces and exclamation marks are outside the Base64 alphabet, so this entry cannot be
    // decoded.
    Store->Values["12azxc53xz_avatar"] = "not base64 !!";
    Client->SetBody("http://t/a.png", PngBody());
    test::LogCapture log;
    URLLoader::Picture picture;
    URLLoader::Instance().LoadTextureCached(
        "http://t/a.png", "avatar", [&](URLLoader::Picture aPicture) { picture = aPicture; }, false);
    Frames(2);
    EXPECT_NE(picture, nullptr);
    EXPECT_EQ(log.Count("not a valid picture"), 1);
    std::vector<std::uint8_t> bytes;
    // The download has replaced the broken text with one that decodes.
    EXPECT_TRUE(Base64::Decode(Store->Values["12azxc53xz_avatar"], bytes));
}

TEST_F(WebLoaderTest, CacheKeepsABoundedNumberOfPictures)
{
    Client->SetBody("http://t/a.png", PngBody());
    URLLoader& loader = URLLoader::Instance();
    // Three more than fit. The keys run from p0 to p(count - 1), so p0 to p2 must go and p3 is the
    // oldest one kept.
    const int count = static_cast<int>(URLLoader::PICTURE_CACHE_CAPACITY) + 3;
    for (int i = 0; i < count; ++i)
    {
        // An empty callback is allowed here; the picture is stored all the same.
        loader.LoadTextureCached("http://t/a.png", "p" + std::to_string(i), {}, false);
        // A frame between the calls lets the downloads finish in the order of their numbers, which
        // decides which keys are the oldest.
        Frames(1);
    }
    Frames(2);
    EXPECT_EQ(URLLoader::CachedPictureKeys().size(), URLLoader::PICTURE_CACHE_CAPACITY);
    EXPECT_FALSE(Store->Values.contains("12azxc53xz_p0"));
    EXPECT_FALSE(Store->Values.contains("12azxc53xz_p2"));
    EXPECT_TRUE(Store->Values.contains("12azxc53xz_p3"));
    // The key stored last stands at the front of the list.
    EXPECT_EQ(URLLoader::CachedPictureKeys().front(), "p" + std::to_string(count - 1));
}

TEST_F(WebLoaderTest, ALoaderGoneWithItsSceneCallsNothingBack)
{
    Client->SetBody("http://t/a.png", PngBody(), 2);
    Client->SetBody("http://t/text", "text", 2);
    int calls = 0;
    URLLoader& loader = URLLoader::Instance();
    loader.LoadTexture("http://t/a.png", [&](URLLoader::Picture) { ++calls; });
    loader.GetText(
        "http://t/text", [&](const std::string&) { ++calls; }, 3);
    // Both answers are still on their way, being delayed by 2. The 400 frames go past their
    // arrival and past the text's time-out at 240, so neither may reach a callback. The loader
    // reference must not be used after this line.
    Object::Destroy(loader.GetGameObject());
    Frames(400);
    EXPECT_EQ(calls, 0);
}

TEST_F(WebLoaderTest, ConnectionChecksShareOneRequest)
{
    Client->SetBody("http://t/ping", "pong", 3);
    std::vector<bool> answers;
    URLLoader& loader = URLLoader::Instance();
    loader.CheckInternetConnection("http://t/ping", [&](bool aOk) { answers.push_back(aOk); });
    // Joins the check already under way and gets the same answer without a second request.
    loader.CheckInternetConnection("http://t/ping", [&](bool aOk) { answers.push_back(aOk); });
    EXPECT_TRUE(loader.CheckingConnection());
    Frames(10);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(Client->Requests().size(), 1u);
    EXPECT_FALSE(loader.CheckingConnection());
}

TEST_F(WebLoaderTest, ConnectionCheckFailsOnErrorOrAfterThirtySeconds)
{
    Client->SetStatus("http://t/down", 503);
    std::vector<bool> answers;
    URLLoader::Instance().CheckInternetConnection("http://t/down", [&](bool aOk) { answers.push_back(aOk); });
    Frames(5);
    EXPECT_EQ(answers, std::vector<bool>{false});
    Client->SetBody("http://t/never", "x", 100000);
    URLLoader::Instance().CheckInternetConnection("http://t/never",
                                                  [&](bool aOk) { answers.push_back(aOk); });
    // Thirty seconds at 60 frames each, with ten frames to spare: 1810. The list still holds the
    // first answer, so two entries are expected.
    Frames(60 * 30 + 10);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(WebLoaderTest, WWWRequestSteps)
{
    Client->SetBody("http://t/x", "body", 1);
    WWWRequest request(WebRequest::Get("http://t/x", 5));
    // Step and Poll are called apart here to watch single moves. Nothing has been polled yet, so
    // MoveNext says the wait goes on.
    Step();
    EXPECT_TRUE(request.MoveNext());
    // The body is delayed by 1, so it takes two polls to come in.
    HttpService::Instance().Poll();
    HttpService::Instance().Poll();
    Step();
    EXPECT_FALSE(request.MoveNext());
    EXPECT_TRUE(request.Completed());
    EXPECT_EQ(request.text(), "body");
    EXPECT_EQ(request.Current(), nullptr);

    // A limit of zero ends the wait at the first check, although no poll has brought an answer.
    WWWRequest zero(WebRequest::Get("http://t/other", 5), 0.0f);
    Step();
    EXPECT_FALSE(zero.MoveNext());
    test::LogCapture log;
    // A null request ends at once without counting as completed, and is logged once in all.
    WWWRequest none(nullptr);
    EXPECT_FALSE(none.MoveNext());
    EXPECT_FALSE(none.Completed());
    EXPECT_EQ(log.Count("wwwRequest"), 1);
}

TEST_F(WebLoaderTest, StringKeysComeFromTheSettingsFile)
{
    // The settings text is shared by the whole process, so the test empties it again at its end.
    SettingsFile::SetText(
        "[links]\nServerTimeLink = http://time.test/now\n[ads]\nVundraAdsAndroidID = 12345\n");
    const ZQVStringKeys& keys = ZQVStringKeys::Instance();
    EXPECT_EQ(keys.ServerTimeLink, "http://time.test/now");
    EXPECT_EQ(keys.VundraAdsAndroidID, "12345");
    EXPECT_EQ(keys.RmtcfgAndroidLink, "");
    EXPECT_EQ(keys.GetGameObject()->Name(), "ZQVStringKeys");
    SettingsFile::SetText("");
}

// Registers two templates by path. Their factories name the objects model and mirror, so a test
// can tell that LoadItem renamed them after the item.
class PrefabRefsTest : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Templates::Register("Cars/FordFiesta", [] { return GameObject::Create("model"); });
        Templates::Register("Cars/FordFiestaMirror", [] { return GameObject::Create("mirror"); });
    }
};

TEST_F(PrefabRefsTest, LoadsCarAndReflectionByName)
{
    PrefabRefs& refs = PrefabRefs::Instance();
    EXPECT_TRUE(refs.SetTemplate("FordFiesta", "Cars/FordFiesta"));
    EXPECT_TRUE(refs.SetTemplate("FordFiestaReflection", "Cars/FordFiestaMirror"));
    // No template is registered under this path, so the entry is refused.
    EXPECT_FALSE(refs.SetTemplate("Trabant", "Cars/Trabant"));
    GameObject* car = refs.LoadItem("FordFiesta", Vector3(1, 0, 0), Vector3(0, 90, 0));
    GameObject* mirror = refs.LoadItem("FordFiestaReflection", Vector3(), Vector3());
    ASSERT_NE(car, nullptr);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(car->Name(), "FordFiesta");
    EXPECT_EQ(mirror->Name(), "FordFiestaReflection");
    EXPECT_NEAR(car->GetTransform()->Position().x, 1.0f, 1e-5f);
}

TEST_F(PrefabRefsTest, EmptyOrUnknownTemplateGivesNothing)
{
    test::LogCapture log;
    PrefabRefs& refs = PrefabRefs::Instance();
    // Neither name has been given a template in this test, so both loads give null and log a line
    // each.
    EXPECT_EQ(refs.LoadItem("AudiR8Reflection", Vector3(), Vector3()), nullptr);
    EXPECT_EQ(refs.LoadItem("Trabant", Vector3(), Vector3()), nullptr);
    EXPECT_EQ(log.Count("PrefabRefs"), 2);
}

} // namespace
} // namespace vel
