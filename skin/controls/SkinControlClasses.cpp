// The form reader's view of the skinned controls: every class with its published properties, one line
// each, with the stream defaults the stored forms were written against.
#include "platform/vcl/TAction.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TMenu.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/VclClasses.h"
#include "skin/controls/TskGraphicSkinControl.h"
#include "skin/controls/TskSkinControl.h"
#include "skin/controls/TskSkinCustomComboBox.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/controls/TskSkinCustomTreeView.h"
#include "skin/controls/TskSkinGauge.h"
#include "skin/controls/TskSkinListBox.h"
#include "skin/controls/TskSkinMenuSpeedButton.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/controls/TskSkinBevel.h"
#include "skin/controls/TskSkinEdit.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinCoolBar.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinSlider.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/TskSkinStatusBar.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/controls/TskSkinUpDown.h"
#include "skin/data/SkinDataClasses.h"
#include "skin/data/TskSkinData.h"

namespace {

// Registers the properties that link a control to its skin, for both roots, TskSkinControl and
// TskGraphicSkinControl, so C must have every getter and setter named here or the call does not
// compile. HintTitle, HintImageList, SkinData, AreaName and SkinDataName get no default here. The
// other five carry the stream default the forms were written against, such as AlphaBlendValue 200
// and DrawDefault true.
template <class C> void SkinLinkProps(TClassRegistration<C>& r)
{
    r.Prop("HintTitle", &C::HintTitle, &C::SetHintTitle)
        .Prop("HintImageIndex", &C::HintImageIndex, &C::SetHintImageIndex, 0)
        .Prop("HintImageList", &C::HintImageList, &C::SetHintImageList)
        .Prop("DrawDefault", &C::DrawDefault, &C::SetDrawDefault, true)
        .Prop("SkinData", &C::SkinData, &C::SetSkinData)
        .Prop("AreaName", &C::AreaName, &C::SetAreaName)
        .Prop("SkinDataName", &C::SkinDataName, &C::SetSkinDataName)
        .Prop("AlphaBlend", &C::AlphaBlend, &C::SetAlphaBlend, false)
        .Prop("AlphaBlendValue", &C::AlphaBlendValue, &C::SetAlphaBlendValue, 200)
        .Prop("UseSkinCursor", &C::UseSkinCursor, &C::SetUseSkinCursor, false);
}

// Registers the font and size properties on the two Custom classes. DefaultFont is registered by
// its getter alone, as Glyph is in SkinButtonProps and on TskSkinPanel. DefaultWidth and
// DefaultHeight both default to 0, and UseSkinFont defaults to true.
template <class C> void SkinFontProps(TClassRegistration<C>& r)
{
    r.Prop("DefaultFont", &C::DefaultFont)
        .Prop("UseSkinFont", &C::UseSkinFont, &C::SetUseSkinFont, true)
        .Prop("DefaultWidth", &C::DefaultWidth, &C::SetDefaultWidth, 0)
        .Prop("DefaultHeight", &C::DefaultHeight, &C::SetDefaultHeight, 0);
}

// Spacing: the stored forms were written against a default of 4 while a new button starts with 1, so a
// form that stored nothing reads back 1. Kept: stored forms rely on it.
template <class C> void SkinButtonProps(TClassRegistration<C>& r)
{
    // Shared by TskSkinSpeedButton and TskSkinButton, so a default changed here changes how both
    // read every form that stored nothing for that property. Layout's default blGlyphLeft is one
    // of the TskButtonLayout names, which RegisterSkinButtonClasses registers before it calls this
    // helper for either button.
    r.Prop("Glyph", &C::Glyph)
        .Prop("NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs, 1)
        .Prop("Layout", &C::Layout, &C::SetLayout, blGlyphLeft)
        .Prop("Margin", &C::Margin, &C::SetMargin, -1)
        .Prop("Spacing", &C::Spacing, &C::SetSpacing, 4)
        .Prop("Down", &C::Down, &C::SetDown, false)
        .Prop("GroupIndex", &C::GroupIndex, &C::SetGroupIndex, 0)
        .Prop("AllowAllUp", &C::AllowAllUp, &C::SetAllowAllUp, false)
        .Prop("RepeatMode", &C::RepeatMode, &C::SetRepeatMode, false)
        .Prop("RepeatInterval", &C::RepeatInterval, &C::SetRepeatInterval, 100);
}

// The two roots every skinned control stands on, windowed and graphic: the link to the skin, then the
// skin's font and size.
void RegisterSkinBaseClasses()
{
    // Each Custom class is registered right after the root it names as its base and gets only the
    // font and size properties; the link properties are registered on the root.
    auto base = RegisterClass<TskSkinControl, TCustomControl>("TskSkinControl");
    SkinLinkProps(base);
    auto custom = RegisterClass<TskSkinCustomControl, TskSkinControl>("TskSkinCustomControl");
    SkinFontProps(custom);
    // The graphic branch repeats the windowed one on TGraphicControl, so a change to either helper
    // reaches both branches.
    auto graphic = RegisterClass<TskGraphicSkinControl, TGraphicControl>("TskGraphicSkinControl");
    SkinLinkProps(graphic);
    auto graphicCustom = RegisterClass<TskGraphicSkinCustomControl, TskGraphicSkinControl>("TskGraphicSkinCustomControl");
    SkinFontProps(graphicCustom);
}

void RegisterSkinGaugeClass()
{
    // The gauge names TskSkinCustomControl as its base and is registered after
    // RegisterSkinBaseClasses has run. A form that stores nothing reads Value 50 within the
    // default range 0 to 100. ProgressText has no default here, and ProgressAnimationPause
    // defaults to 1000.
    auto gauge = RegisterClass<TskSkinGauge, TskSkinCustomControl>("TskSkinGauge");
    gauge.Prop("MinValue", &TskSkinGauge::MinValue, &TskSkinGauge::SetMinValue, 0)
        .Prop("MaxValue", &TskSkinGauge::MaxValue, &TskSkinGauge::SetMaxValue, 100)
        .Prop("Value", &TskSkinGauge::Value, &TskSkinGauge::SetValue, 50)
        .Prop("ProgressText", &TskSkinGauge::ProgressText, &TskSkinGauge::SetProgressText)
        .Prop("ShowProgressText", &TskSkinGauge::ShowProgressText, &TskSkinGauge::SetShowProgressText, false)
        .Prop("ShowPercent", &TskSkinGauge::ShowPercent, &TskSkinGauge::SetShowPercent, false)
        .Prop("Vertical", &TskSkinGauge::Vertical, &TskSkinGauge::SetVertical, false)
        .Prop("UseSkinSize", &TskSkinGauge::UseSkinSize, &TskSkinGauge::SetUseSkinSize, true)
        .Prop("TextAlphaBlend", &TskSkinGauge::TextAlphaBlend, &TskSkinGauge::SetTextAlphaBlend, false)
        .Prop("TextAlphaBlendValue", &TskSkinGauge::TextAlphaBlendValue, &TskSkinGauge::SetTextAlphaBlendValue, 200)
        .Prop("ProgressAnimationPause", &TskSkinGauge::ProgressAnimationPause,
            &TskSkinGauge::SetProgressAnimationPause, 1000)
        .Event("OnGaugePaint", &TskSkinGauge::OnGaugePaint);
}

// The panel and what is a panel with more: the group box, the status bar, the tool bar.
void RegisterSkinPanelClasses()
{
    // These names come before the panel whose BorderStyle and ImagePosition properties use them;
    // the panel's defaults bvFrame and skimgpDefault are among them.
    RegisterEnum<TskSkinBorderStyle>({"bvFrame", "bvRaised", "bvLowered", "bvNone"});
    RegisterEnum<TskImagePosition>({"skimgpDefault", "skimgpLeft"});
    auto panel = RegisterClass<TskSkinPanel, TskSkinCustomControl>("TskSkinPanel");
    // RealHeight and CaptionImageIndex default to -1, DefaultCaptionHeight to 22, and Spacing to 2
    // rather than the 4 that SkinButtonProps gives the buttons. The two events sit among the
    // properties, ahead of CaptionImageList and CaptionImageIndex.
    panel.Prop("BorderStyle", &TskSkinPanel::BorderStyle, &TskSkinPanel::SetBorderStyle, bvFrame)
        .Prop("CaptionMode", &TskSkinPanel::CaptionMode, &TskSkinPanel::SetCaptionMode, false)
        .Prop("DefaultCaptionHeight", &TskSkinPanel::DefaultCaptionHeight, &TskSkinPanel::SetDefaultCaptionHeight, 22)
        .Prop("DefaultAlignment", &TskSkinPanel::DefaultAlignment, &TskSkinPanel::SetDefaultAlignment, taLeftJustify)
        .Prop("RollUpMode", &TskSkinPanel::RollUpMode, &TskSkinPanel::SetRollUpMode, false)
        .Prop("RollUpState", &TskSkinPanel::RollUpState, &TskSkinPanel::SetRollUpState, false)
        .Prop("RealHeight", &TskSkinPanel::RealHeight, &TskSkinPanel::SetRealHeight, -1)
        .Prop("CheckedMode", &TskSkinPanel::CheckedMode, &TskSkinPanel::SetCheckedMode, false)
        .Prop("Checked", &TskSkinPanel::Checked, &TskSkinPanel::SetChecked, false)
        .Prop("AutoEnabledControls", &TskSkinPanel::AutoEnabledControls, &TskSkinPanel::SetAutoEnabledControls, true)
        .Prop("TransparentMode", &TskSkinPanel::TransparentMode, &TskSkinPanel::SetTransparentMode, false)
        .Prop("Glyph", &TskSkinPanel::Glyph)
        .Prop("NumGlyphs", &TskSkinPanel::NumGlyphs, &TskSkinPanel::SetNumGlyphs, 1)
        .Prop("Spacing", &TskSkinPanel::Spacing, &TskSkinPanel::SetSpacing, 2)
        .Prop("ImagePosition", &TskSkinPanel::ImagePosition, &TskSkinPanel::SetImagePosition, skimgpDefault)
        .Event("OnChecked", &TskSkinPanel::OnChecked)
        .Event("OnChangeRollUpState", &TskSkinPanel::OnChangeRollUpState)
        .Prop("CaptionImageList", &TskSkinPanel::CaptionImageList, &TskSkinPanel::SetCaptionImageList)
        .Prop("CaptionImageIndex", &TskSkinPanel::CaptionImageIndex, &TskSkinPanel::SetCaptionImageIndex, -1);
    // The group box adds no properties of its own here. The group box, status bar and tool bar all
    // name TskSkinPanel as their base, so they come after its registration.
    RegisterClass<TskSkinGroupBox, TskSkinPanel>("TskSkinGroupBox");
    RegisterClass<TskSkinStatusBar, TskSkinPanel>("TskSkinStatusBar")
        .Prop("SizeGrip", &TskSkinStatusBar::SizeGrip, &TskSkinStatusBar::SetSizeGrip, false);

    // The tool bar's three image lists have no default here. ScrollTimerInterval defaults to 50,
    // ScrollOffset and both widths default to 0, and AdjustControls is the only one of its
    // properties that defaults to true.
    RegisterClass<TskSkinToolBar, TskSkinPanel>("TskSkinToolBar")
        .Prop("AdjustControls", &TskSkinToolBar::AdjustControls, &TskSkinToolBar::SetAdjustControls, true)
        .Prop("CanScroll", &TskSkinToolBar::CanScroll, &TskSkinToolBar::SetCanScroll, false)
        .Prop("HotScroll", &TskSkinToolBar::HotScroll, &TskSkinToolBar::SetHotScroll, false)
        .Prop("ScrollOffset", &TskSkinToolBar::ScrollOffset, &TskSkinToolBar::SetScrollOffset, 0)
        .Prop("ScrollTimerInterval", &TskSkinToolBar::ScrollTimerInterval, &TskSkinToolBar::SetScrollTimerInterval, 50)
        .Prop("ShowCaptions", &TskSkinToolBar::ShowCaptions, &TskSkinToolBar::SetShowCaptions, false)
        .Prop("AutoShowHideCaptions", &TskSkinToolBar::AutoShowHideCaptions,
            &TskSkinToolBar::SetAutoShowHideCaptions, false)
        .Prop("WidthWithCaptions", &TskSkinToolBar::WidthWithCaptions, &TskSkinToolBar::SetWidthWithCaptions, 0)
        .Prop("WidthWithoutCaptions", &TskSkinToolBar::WidthWithoutCaptions,
            &TskSkinToolBar::SetWidthWithoutCaptions, 0)
        .Prop("Flat", &TskSkinToolBar::Flat, &TskSkinToolBar::SetFlat, false)
        .Prop("Images", &TskSkinToolBar::Images, &TskSkinToolBar::SetImages)
        .Prop("HotImages", &TskSkinToolBar::HotImages, &TskSkinToolBar::SetHotImages)
        .Prop("DisabledImages", &TskSkinToolBar::DisabledImages, &TskSkinToolBar::SetDisabledImages);
}

// The component library's own label, bevel and cool bar, given a skin.
void RegisterSkinnedLibraryClasses()
{
    // The ellipsis names come before the label whose EllipsType defaults to sketNone.
    RegisterEnum<TskEllipsType>({"sketNone", "sketEndEllips", "sketPathEllips"});
    // The label stands on the library's TCustomLabel, not on a skin root, so it gets neither
    // SkinLinkProps nor SkinFontProps. It registers its few link and font properties one by one,
    // with UseSkinFont and UseSkinColor defaulting to true.
    RegisterClass<TskSkinStdLabel, TCustomLabel>("TskSkinStdLabel")
        .Prop("SkinData", &TskSkinStdLabel::SkinData, &TskSkinStdLabel::SetSkinData)
        .Prop("SkinDataName", &TskSkinStdLabel::SkinDataName, &TskSkinStdLabel::SetSkinDataName)
        .Prop("DefaultFont", &TskSkinStdLabel::DefaultFont)
        .Prop("UseSkinFont", &TskSkinStdLabel::UseSkinFont, &TskSkinStdLabel::SetUseSkinFont, true)
        .Prop("UseSkinColor", &TskSkinStdLabel::UseSkinColor, &TskSkinStdLabel::SetUseSkinColor, true)
        .Prop("EllipsType", &TskSkinStdLabel::EllipsType, &TskSkinStdLabel::SetEllipsType, sketNone);

    // Called right before the class that names TCoolBar as its base.
    RegisterCoolBarClasses();
    RegisterClass<TskSkinCoolBar, TCoolBar>("TskSkinCoolBar")
        .Prop("SkinData", &TskSkinCoolBar::SkinData, &TskSkinCoolBar::SetSkinData)
        .Prop("SkinDataName", &TskSkinCoolBar::SkinDataName, &TskSkinCoolBar::SetSkinDataName)
        .Prop("SkinBevel", &TskSkinCoolBar::SkinBevel, &TskSkinCoolBar::SetSkinBevel, true);

    // Like the label and the cool bar, the bevel has only SkinData, SkinDataName and one property
    // of its own, DividerMode, which defaults to false.
    RegisterClass<TskSkinBevel, TBevel>("TskSkinBevel")
        .Prop("SkinData", &TskSkinBevel::SkinData, &TskSkinBevel::SetSkinData)
        .Prop("SkinDataName", &TskSkinBevel::SkinDataName, &TskSkinBevel::SetSkinDataName)
        .Prop("DividerMode", &TskSkinBevel::DividerMode, &TskSkinBevel::SetDividerMode, false);
}

// What the user presses: the speed buttons, the check and radio box, the push button, the up-down.
void RegisterSkinButtonClasses()
{
    // The layout names come before SkinButtonProps runs for either button below.
    RegisterEnum<TskButtonLayout>({"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
    auto speed = RegisterClass<TskSkinSpeedButton, TskGraphicSkinCustomControl>("TskSkinSpeedButton");
    // Flat is registered before the shared button properties, and the speed button's own
    // properties after them.
    speed.Prop("Flat", &TskSkinSpeedButton::Flat, &TskSkinSpeedButton::SetFlat, false);
    SkinButtonProps(speed);
    // The speed button's ImageIndex defaults to 0, where TskSkinButton's defaults to -1. ImageList
    // and Action have no default here.
    speed.Prop("UseSkinSize", &TskSkinSpeedButton::UseSkinSize, &TskSkinSpeedButton::SetUseSkinSize, true)
        .Prop("UseSkinFontColor", &TskSkinSpeedButton::UseSkinFontColor, &TskSkinSpeedButton::SetUseSkinFontColor, true)
        .Prop("ShowCaption", &TskSkinSpeedButton::ShowCaption, &TskSkinSpeedButton::SetShowCaption, true)
        .Prop("WidthWithCaption", &TskSkinSpeedButton::WidthWithCaption, &TskSkinSpeedButton::SetWidthWithCaption, 0)
        .Prop("WidthWithoutCaption", &TskSkinSpeedButton::WidthWithoutCaption,
            &TskSkinSpeedButton::SetWidthWithoutCaption, 0)
        .Prop("ImageList", &TskSkinSpeedButton::ImageList, &TskSkinSpeedButton::SetImageList)
        .Prop("ImageIndex", &TskSkinSpeedButton::ImageIndex, &TskSkinSpeedButton::SetImageIndex, 0)
        .Prop("Action", &TskSkinSpeedButton::Action, &TskSkinSpeedButton::SetAction);

    // TrackPosition's default sktpRight is one of the names registered here.
    RegisterEnum<TskTrackPosition>({"sktpRight", "sktpBottom"});
    // The menu speed button names TskSkinSpeedButton as its base and follows its registration. It
    // adds only the menu and track-button properties and the two track-menu events, and every flag
    // among them defaults to false.
    RegisterClass<TskSkinMenuSpeedButton, TskSkinSpeedButton>("TskSkinMenuSpeedButton")
        .Prop("SkinPopupMenu", &TskSkinMenuSpeedButton::SkinPopupMenu, &TskSkinMenuSpeedButton::SetSkinPopupMenu)
        .Prop("SkinImagesMenu", &TskSkinMenuSpeedButton::SkinImagesMenu, &TskSkinMenuSpeedButton::SetSkinImagesMenu)
        .Prop("UseImagesMenuImage", &TskSkinMenuSpeedButton::UseImagesMenuImage,
            &TskSkinMenuSpeedButton::SetUseImagesMenuImage, false)
        .Prop("UseImagesMenuCaption", &TskSkinMenuSpeedButton::UseImagesMenuCaption,
            &TskSkinMenuSpeedButton::SetUseImagesMenuCaption, false)
        .Prop("TrackButtonMode", &TskSkinMenuSpeedButton::TrackButtonMode,
            &TskSkinMenuSpeedButton::SetTrackButtonMode, false)
        .Prop("NewStyle", &TskSkinMenuSpeedButton::NewStyle, &TskSkinMenuSpeedButton::SetNewStyle, false)
        .Prop("TrackPosition", &TskSkinMenuSpeedButton::TrackPosition, &TskSkinMenuSpeedButton::SetTrackPosition,
            sktpRight)
        .Event("OnShowTrackMenu", &TskSkinMenuSpeedButton::OnShowTrackMenu)
        .Event("OnHideTrackMenu", &TskSkinMenuSpeedButton::OnHideTrackMenu);

    // State defaults to cbUnchecked and Checked to false, which matches an unchecked box. Flat,
    // CanFocused and UseSkinFontColor default to true, and ImageIndex defaults to 0.
    RegisterClass<TskSkinCheckRadioBox, TskSkinCustomControl>("TskSkinCheckRadioBox")
        .Prop("Checked", &TskSkinCheckRadioBox::Checked, &TskSkinCheckRadioBox::SetChecked, false)
        .Prop("State", &TskSkinCheckRadioBox::State, &TskSkinCheckRadioBox::SetState, cbUnchecked)
        .Prop("AllowGrayed", &TskSkinCheckRadioBox::AllowGrayed, &TskSkinCheckRadioBox::SetAllowGrayed, false)
        .Prop("Radio", &TskSkinCheckRadioBox::Radio, &TskSkinCheckRadioBox::SetRadio, false)
        .Prop("GroupIndex", &TskSkinCheckRadioBox::GroupIndex, &TskSkinCheckRadioBox::SetGroupIndex, 0)
        .Prop("Flat", &TskSkinCheckRadioBox::Flat, &TskSkinCheckRadioBox::SetFlat, true)
        .Prop("WordWrap", &TskSkinCheckRadioBox::WordWrap, &TskSkinCheckRadioBox::SetWordWrap, false)
        .Prop("CanFocused", &TskSkinCheckRadioBox::CanFocused, &TskSkinCheckRadioBox::SetCanFocused, true)
        .Prop("UseSkinFontColor", &TskSkinCheckRadioBox::UseSkinFontColor,
            &TskSkinCheckRadioBox::SetUseSkinFontColor, true)
        .Prop("Images", &TskSkinCheckRadioBox::Images, &TskSkinCheckRadioBox::SetImages)
        .Prop("ImageIndex", &TskSkinCheckRadioBox::ImageIndex, &TskSkinCheckRadioBox::SetImageIndex, 0);

    // SkinButtonProps comes first here, then the push button's own properties. ModalResult
    // defaults to 0, ImageIndex to -1, and UseSkinSize, UseSkinFontColor and CanFocused to true.
    auto button = RegisterClass<TskSkinButton, TskSkinCustomControl>("TskSkinButton");
    SkinButtonProps(button);
    button.Prop("Default", &TskSkinButton::Default, &TskSkinButton::SetDefault, false)
        .Prop("Cancel", &TskSkinButton::Cancel, &TskSkinButton::SetCancel, false)
        .Prop("ModalResult", &TskSkinButton::ModalResult, &TskSkinButton::SetModalResult, 0)
        .Prop("CanFocused", &TskSkinButton::CanFocused, &TskSkinButton::SetCanFocused, true)
        .Prop("UseSkinSize", &TskSkinButton::UseSkinSize, &TskSkinButton::SetUseSkinSize, true)
        .Prop("UseSkinFontColor", &TskSkinButton::UseSkinFontColor, &TskSkinButton::SetUseSkinFontColor, true)
        .Prop("AlwaysShowLayeredFrame", &TskSkinButton::AlwaysShowLayeredFrame,
            &TskSkinButton::SetAlwaysShowLayeredFrame, false)
        .Event("OnPaint", &TskSkinButton::OnPaint)
        .Prop("ImageList", &TskSkinButton::ImageList, &TskSkinButton::SetImageList)
        .Prop("ImageIndex", &TskSkinButton::ImageIndex, &TskSkinButton::SetImageIndex, -1);

    // The orientation names come before the up-down, whose Orientation property uses them.
    RegisterEnum<TUDOrientation>({"udHorizontal", "udVertical"});
    // None of the up-down's six properties is given a default here.
    RegisterClass<TskSkinUpDown, TskSkinCustomControl>("TskSkinUpDown")
        .Prop("Orientation", &TskSkinUpDown::Orientation, &TskSkinUpDown::SetOrientation)
        .Prop("UseSkinSize", &TskSkinUpDown::UseSkinSize, &TskSkinUpDown::SetUseSkinSize)
        .Prop("Min", &TskSkinUpDown::Min, &TskSkinUpDown::SetMin)
        .Prop("Max", &TskSkinUpDown::Max, &TskSkinUpDown::SetMax)
        .Prop("Position", &TskSkinUpDown::Position, &TskSkinUpDown::SetPosition)
        .Prop("Increment", &TskSkinUpDown::Increment, &TskSkinUpDown::SetIncrement)
        .Event("OnChange", &TskSkinUpDown::OnChange)
        .Event("OnUpButtonClick", &TskSkinUpDown::OnUpButtonClick)
        .Event("OnDownButtonClick", &TskSkinUpDown::OnDownButtonClick);
}

} // namespace

// Registers every skinned control class once per process. The static bool's initialiser runs on
// the first call only, the language makes any concurrent first call wait for it, and later calls
// return at once. If a registration throws, the static stays uninitialised and the next call runs
// the whole list again.
void RegisterSkinControlClasses()
{
    static const bool done = [] {
        // The skinned controls stand on the component library's classes, which the forms name too, and
        // on the skin's own.
        RegisterVclClasses();
        RegisterSkinDataClasses();
        // The skin roots are registered here before the gauge, panel, library and button classes
        // that name them, or TskSkinCustomControl, as their base.
        RegisterSkinBaseClasses();
        RegisterSkinGaugeClass();
        RegisterSkinPanelClasses();
        RegisterSkinnedLibraryClasses();
        RegisterSkinButtonClasses();
        // These calls also come after RegisterSkinBaseClasses, like the classes registered in this
        // file.
        RegisterSkinScrollBarClass();
        RegisterSkinSliderClass();
        RegisterSkinScrollBoxClass();
        RegisterSkinEditClasses();
        RegisterSkinListBoxClass();
        RegisterSkinComboBoxClass();
        RegisterSkinTreeViewClass();
        RegisterSkinListViewClass();
        return true;
    }();
    (void)done;
}
