/*
 * Holds the interface's colours as compile-time constants, with red, green, blue and opacity from
 * 0 to 1. Being inline, they can be included in many source files and still have one definition.
 * Equal values stay under separate names, so one screen can be recoloured without the other:
 * MENU_TRACK and GARAGE_TAB_DISABLED are both 0.25, 0.28, 0.36. No shade is computed from another,
 * so related ones have to be changed together by hand.
 */
#pragma once

#include "engine/math/Color.h"

// The interface's colours, by where they are used. The screens grew their palettes apart, so a
// name says whose shade it is where two screens differ (the menu's accent is not the garage's).
namespace vel::Theme
{

// Shared.
inline constexpr Color TEXT{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};

// Plain dialogs: message box, privacy, loading.
inline constexpr Color DIALOG_PANEL{0.08f, 0.09f, 0.12f, 0.95f};
// Black at 0.6 lets 40% of the screen behind through under ordinary alpha blending, so white there
// shows as 0.4 grey.
inline constexpr Color DIALOG_BACKDROP{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Color DIALOG_BUTTON{0.85f, 0.55f, 0.1f, 1.0f};
// Fully opaque, unlike the backdrop above: nothing of the scene under it shows during a load.
inline constexpr Color LOADING_OVERLAY{0.02f, 0.02f, 0.04f, 1.0f};

// The menu's panels and lists.
inline constexpr Color MENU_PANEL{0.06f, 0.08f, 0.13f, 0.92f};
inline constexpr Color MENU_PANEL_LIGHT{0.13f, 0.16f, 0.24f, 0.96f};
inline constexpr Color MENU_ACCENT{1.0f, 0.58f, 0.1f, 1.0f};
// Not an even darkening of MENU_ACCENT: red falls to 75%, green to about 62%, blue to 40%, so a
// new accent needs its dark shade picked anew.
inline constexpr Color MENU_ACCENT_DARK{0.75f, 0.36f, 0.04f, 1.0f};
inline constexpr Color MENU_GREEN{0.2f, 0.75f, 0.35f, 1.0f};
inline constexpr Color MENU_RED{0.85f, 0.2f, 0.2f, 1.0f};
inline constexpr Color MENU_GOLD{1.0f, 0.78f, 0.19f, 1.0f};
inline constexpr Color MENU_TEXT_DIM{0.7f, 0.76f, 0.88f, 1.0f};
inline constexpr Color MENU_TRACK{0.25f, 0.28f, 0.36f, 1.0f};
// Shares its red, green and blue with MENU_HEADER and MENU_BOTTOM_BAR; opacity alone sets them
// apart, at 0.7, 0.78 and 0.88.
inline constexpr Color MENU_LOCK_VEIL{0.02f, 0.03f, 0.06f, 0.7f};
inline constexpr Color MENU_BACKGROUND{0.05f, 0.07f, 0.12f, 1.0f};
inline constexpr Color MENU_BACKDROP{0.02f, 0.04f, 0.09f, 0.86f};
inline constexpr Color MENU_HEADER{0.02f, 0.03f, 0.06f, 0.78f};
inline constexpr Color MENU_BOTTOM_BAR{0.02f, 0.03f, 0.06f, 0.88f};
inline constexpr Color MENU_COLUMN{0.03f, 0.05f, 0.1f, 0.94f};
inline constexpr Color MENU_SHEET{0.08f, 0.1f, 0.16f, 0.98f};
inline constexpr Color MENU_FILTER{0.0f, 0.0f, 0.0f, 0.65f};
inline constexpr Color MENU_PREVIEW{0.03f, 0.04f, 0.07f, 1.0f};
inline constexpr Color MENU_PREVIEW_TEXT{0.05f, 0.05f, 0.08f, 1.0f};
inline constexpr Color MENU_NO_VIDEO{0.05f, 0.05f, 0.08f, 0.7f};
inline constexpr Color MENU_DANGER{0.55f, 0.14f, 0.14f, 1.0f};
inline constexpr Color MENU_FACEBOOK{0.23f, 0.35f, 0.6f, 1.0f};
inline constexpr Color MENU_TWITTER{0.11f, 0.55f, 0.85f, 1.0f};
inline constexpr Color MENU_YOUTUBE{0.8f, 0.12f, 0.12f, 1.0f};
inline constexpr Color MENU_WATCH_VIDEO{0.55f, 0.3f, 0.75f, 1.0f};
// Text fields (the plate, the friend code).
inline constexpr Color INPUT_FIELD{0.92f, 0.93f, 0.95f, 1.0f};
// Dark because the field is nearly white; TEXT would hardly show on it.
inline constexpr Color INPUT_TEXT{0.08f, 0.09f, 0.12f, 1.0f};
// Lies between the field and the typed text in brightness, so a hint can be told from an entry.
inline constexpr Color INPUT_HINT{0.45f, 0.48f, 0.55f, 1.0f};

// The garage's columns and the career's mission tiles.
inline constexpr Color GARAGE_PANEL{0.05f, 0.06f, 0.09f, 0.82f};
// White at low opacity lifts what lies under it: over a red of 0.05, as in GARAGE_PANEL, it gives
// 0.05 + 0.95 * 0.06, about 0.11.
inline constexpr Color GARAGE_PANEL_EDGE{1.0f, 1.0f, 1.0f, 0.06f};
inline constexpr Color GARAGE_ACCENT{0.98f, 0.6f, 0.12f, 1.0f};
inline constexpr Color GARAGE_TEXT{0.96f, 0.97f, 1.0f, 1.0f};
inline constexpr Color GARAGE_MUTED{0.66f, 0.71f, 0.8f, 1.0f};
inline constexpr Color GARAGE_BAR_TRACK{1.0f, 1.0f, 1.0f, 0.12f};
inline constexpr Color GARAGE_KEY{0.16f, 0.19f, 0.26f, 1.0f};
inline constexpr Color GARAGE_GOOD{0.16f, 0.7f, 0.32f, 1.0f};
inline constexpr Color GARAGE_BAD{0.78f, 0.2f, 0.18f, 1.0f};
inline constexpr Color GARAGE_LINE{1.0f, 1.0f, 1.0f, 0.12f};
inline constexpr Color GARAGE_STOCK_MARK{1.0f, 1.0f, 1.0f, 0.55f};
inline constexpr Color GARAGE_STEP_BUTTON{0.3f, 0.34f, 0.44f, 1.0f};
inline constexpr Color GARAGE_PICKER_HOLE{0.1f, 0.1f, 0.12f, 1.0f};
inline constexpr Color GARAGE_TAB_DISABLED{0.25f, 0.28f, 0.36f, 1.0f};
inline constexpr Color GARAGE_STRIP_TILE{0.13f, 0.15f, 0.21f, 1.0f};
inline constexpr Color GARAGE_TOP_BAR{0.03f, 0.04f, 0.06f, 0.6f};
inline constexpr Color CAREER_TILE{0.09f, 0.11f, 0.16f, 0.94f};
inline constexpr Color CAREER_TILE_EDGE{1.0f, 1.0f, 1.0f, 0.08f};
inline constexpr Color CAREER_BONUS_ICON{1.0f, 1.0f, 1.0f, 0.8f};
inline constexpr Color CAREER_CHECK{0.7f, 1.0f, 0.7f, 1.0f};
inline constexpr Color CAREER_LINE{1.0f, 1.0f, 1.0f, 0.1f};
inline constexpr Color CAREER_LOCK_VEIL{0.02f, 0.03f, 0.05f, 0.62f};
inline constexpr Color CAREER_LOCK{1.0f, 1.0f, 1.0f, 0.9f};

// The services' screens: the stand-in video, achievements, leaderboards, sign-in.
inline constexpr Color SERVICE_VIDEO_BACKGROUND{0.02f, 0.02f, 0.03f, 1.0f};
inline constexpr Color SERVICE_VIDEO_SCREEN{0.10f, 0.14f, 0.24f, 1.0f};
// Between 1.6 and 1.75 times SERVICE_VIDEO_SCREEN in each channel, so the band keeps the screen's
// blue and still shows against it.
inline constexpr Color SERVICE_VIDEO_BAND{0.16f, 0.24f, 0.42f, 1.0f};
inline constexpr Color SERVICE_ACCENT{0.98f, 0.72f, 0.12f, 1.0f};
inline constexpr Color SERVICE_MUTED{0.70f, 0.74f, 0.82f, 1.0f};
inline constexpr Color SERVICE_TRACK{0.25f, 0.27f, 0.32f, 1.0f};
inline constexpr Color SERVICE_ROW{0.13f, 0.15f, 0.20f, 1.0f};
inline constexpr Color SERVICE_ROW_HIGHLIGHT{0.16f, 0.24f, 0.18f, 1.0f};
// Opaque like the other two row colours, so it replaces the row's shade rather than tinting it:
// red rises from 0.13 to 0.25 here, green from 0.15 to 0.24 in the highlight.
inline constexpr Color SERVICE_ROW_UNREADABLE{0.25f, 0.12f, 0.12f, 1.0f};
inline constexpr Color SERVICE_UNLOCKED{0.35f, 0.95f, 0.45f, 1.0f};
inline constexpr Color SERVICE_DANGER{0.75f, 0.18f, 0.16f, 1.0f};
inline constexpr Color SERVICE_NEUTRAL_BUTTON{0.30f, 0.33f, 0.40f, 1.0f};
inline constexpr Color SERVICE_FRAME{0.08f, 0.09f, 0.12f, 1.0f};
// Denser than the other translucent blacks: 28% shows through, against 40% for DIALOG_BACKDROP and
// 45% for HUD_DIM.
inline constexpr Color SERVICE_DIM{0.0f, 0.0f, 0.0f, 0.72f};
inline constexpr Color SERVICE_COUNTDOWN_TEXT{0.05f, 0.05f, 0.08f, 1.0f};
inline constexpr Color SERVICE_TOAST{0.05f, 0.06f, 0.09f, 1.0f};
inline constexpr Color SERVICE_WARNING{1.0f, 0.55f, 0.45f, 1.0f};

// The race's interface.
inline constexpr Color HUD_GOLD{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr Color HUD_CYAN{0.35f, 0.8f, 1.0f, 1.0f};
// Slightly see-through, while HUD_BUTTON_TEXT is opaque, so the picture behind tints the button
// but not its label.
inline constexpr Color HUD_BUTTON{0.92f, 0.94f, 0.98f, 0.85f};
inline constexpr Color HUD_BUTTON_TEXT{0.08f, 0.09f, 0.12f, 1.0f};
inline constexpr Color HUD_BAR_TRACK{0.1f, 0.1f, 0.12f, 0.8f};
inline constexpr Color HUD_GAUGE_TRACK{0.1f, 0.1f, 0.12f, 0.9f};
inline constexpr Color HUD_TIME_ADDED{0.45f, 1.0f, 0.45f, 1.0f};
inline constexpr Color HUD_OPPONENT{1.0f, 0.3f, 0.3f, 1.0f};
inline constexpr Color HUD_RPM{1.0f, 0.3f, 0.2f, 1.0f};
inline constexpr Color HUD_RED_ZONE{0.85f, 0.1f, 0.1f, 0.55f};
inline constexpr Color HUD_MULTIPLIER{1.0f, 0.35f, 0.2f, 1.0f};
inline constexpr Color HUD_COMBO_TEXT{0.05f, 0.05f, 0.1f, 1.0f};
inline constexpr Color HUD_WHEEL_AREA{1.0f, 1.0f, 1.0f, 0.12f};
inline constexpr Color HUD_THROTTLE{0.5f, 0.95f, 0.5f, 0.85f};
inline constexpr Color HUD_BRAKE{1.0f, 0.55f, 0.5f, 0.85f};
inline constexpr Color HUD_LIGHT_STOP{0.95f, 0.15f, 0.1f, 1.0f};
inline constexpr Color HUD_LIGHT_GO{0.2f, 0.95f, 0.3f, 1.0f};
inline constexpr Color HUD_COUNTDOWN_GO{0.3f, 1.0f, 0.4f, 1.0f};
// The pause menu and the pre-race panel.
inline constexpr Color HUD_DIM{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr Color HUD_MENU_GOLD{1.0f, 0.8f, 0.25f, 1.0f};
inline constexpr Color HUD_MENU_LIGHT{0.85f, 0.9f, 1.0f, 1.0f};
inline constexpr Color HUD_MENU_DIM{0.65f, 0.72f, 0.85f, 1.0f};
inline constexpr Color HUD_WARNING{1.0f, 0.5f, 0.45f, 1.0f};
// At 0.22 opacity it is a pale wash: over black it comes to about 0.17, 0.18, 0.21.
inline constexpr Color HUD_START_CAR_BACK{0.75f, 0.82f, 0.95f, 0.22f};
inline constexpr Color HUD_START_RING{1.0f, 0.8f, 0.25f, 0.9f};
inline constexpr Color HUD_START_DIVIDER{1.0f, 1.0f, 1.0f, 0.25f};
inline constexpr Color HUD_START_READY{0.5f, 1.0f, 0.6f, 1.0f};
inline constexpr Color HUD_START_BUTTON{0.3f, 0.85f, 1.0f, 1.0f};
// The results screen.
inline constexpr Color HUD_CASH_DOUBLER{1.0f, 0.73f, 0.0f, 1.0f};

} // namespace vel::Theme
