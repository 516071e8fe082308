/*
 * Checks that the kind registry builds a dedicated entry class for every control and object kind,
 * and that each entry of the shared fixture loads into the class its kind names. ListedEntries
 * turns a list section into name/kind pairs, and those pairs drive the fixture and round-trip
 * tests. ExpectSaveLoadSaveIsStable rebuilds an entry from its own saved text through the same
 * factory and compares the two saves. The last tests load the fixture through TskSkinData, and
 * check that typed lookups through As<> give the same answer each time they are asked.
 */
#include "skin/data/SkinEntryClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SkinEntryTestSupport.h"
#include "skin/data/SkinKindRegistry.h"
#include "skin/data/TskDataSkinButtonControl.h"
#include "skin/data/TskDataSkinControl.h"
#include "skin/data/TskDataSkinPanelControl.h"
#include "skin/data/TskDataSkinObject.h"
#include "skin/data/TskSkinData.h"

namespace {

// The entries a list section names: (IDName, kind) in list order.
std::vector<std::pair<std::string, std::string>> ListedEntries(TMemIniFile& ini, const std::string& section)
{
    // Reads count, then the keys "0" up to count-1, and splits each value at its first colon, so
    // "x:bitlabel" gives name x and kind bitlabel. A missing count gives no entries. A value with
    // no colon yields npos, and npos + 1 wraps to 0, so the whole value becomes both name and
    // kind.
    std::vector<std::pair<std::string, std::string>> entries;
    const int count = ini.ReadInteger(section, "count", 0);
    for (int i = 0; i < count; ++i) {
        const std::string value = ini.ReadString(section, std::to_string(i), "");
        const auto colon = value.find(':');
        entries.emplace_back(value.substr(0, colon), value.substr(colon + 1));
    }
    return entries;
}

// Entry only needs SaveToIni, LoadFromIni and IDName. Create is either factory, called with the
// kind and name to build a fresh entry of the same class.
template <class Entry, class Create>
void ExpectSaveLoadSaveIsStable(Entry& entry, const std::string& kind, Create create)
{
    TMemIniFile first;
    entry.SaveToIni(first);
    // The fresh entry starts from its class defaults, so any key that Save writes but Load ignores
    // makes the two texts differ.
    auto reloaded = create(kind, entry.IDName);
    ASSERT_NE(reloaded, nullptr);
    reloaded->LoadFromIni(first);
    TMemIniFile second;
    reloaded->SaveToIni(second);
    EXPECT_EQ(IniText(first), IniText(second)) << entry.IDName << " (" << kind << ")";
    // This check keeps an entry that saves nothing from passing the equality check trivially.
    EXPECT_NE(IniText(first), "") << entry.IDName;
}

} // namespace

// A kind whose class is still the base TskDataSkinControl fails here, so every registered control
// word must map to a subclass. The factory must also store the given name as IDName.
TEST(SkinEntryClassesRegistry, EveryControlKindCreatesItsOwnClass)
{
    for (const std::string& kind : SkinControlKinds()) {
        auto entry = CreateSkinControlEntry(kind, "x");
        ASSERT_NE(entry, nullptr) << kind;
        EXPECT_NE(SkinEntryClassName(*entry), "TskDataSkinControl") << kind;
        EXPECT_EQ(entry->IDName, "x");
    }
}

// Every object kind must build a class other than TskDataSkinObject.
TEST(SkinEntryClassesRegistry, EveryObjectKindCreatesItsOwnClassExceptTheBaseKeysOnlySwitch)
{
    for (const std::string& kind : SkinObjectKinds()) {
        auto entry = CreateSkinObjectEntry(kind, "x");
        ASSERT_NE(entry, nullptr) << kind;
        EXPECT_NE(SkinEntryClassName(*entry), "TskDataSkinObject") << kind;
    }
}

// Elsewhere the registry is given lower-case words such as "listbox" and "caption". These differ
// only in case and still give null, so no case folding happens before lookup.
TEST(SkinEntryClassesRegistry, KindWordsAreComparedExactly)
{
    EXPECT_EQ(CreateSkinControlEntry("ListBox", "x"), nullptr);
    EXPECT_EQ(CreateSkinObjectEntry("Caption", "x"), nullptr);
}

TEST(SkinEntryClassesFixture, EveryControlOfTheFixtureLoadsIntoItsClass)
{
    auto ini = EntriesFixture();
    // The fixture's SKINCONTROLS list is compared position by position with this table, so its
    // order and its length of 35 must match the fixture. Two scroll-bar entries and two panel
    // entries map to the same class.
    const std::vector<std::string> expected = {
        "TskDataSkinListBox", "TskDataSkinCheckListBox", "TskDataSkinComboBox", "TskDataSkinEditControl",
        "TskDataSkinMemoControl", "TskDataSkinSpinEditControl", "TskDataSkinLabelControl",
        "TskDataSkinStdLabelControl", "TskDataSkinBitLabelControl", "TskDataSkinTreeView", "TskDataSkinListView",
        "TskDataSkinRichEdit", "TskDataSkinMainMenuBar", "TskDataSkinControlBar", "TskDataSkinTabControl",
        "TskDataSkinGridControl", "TskDataSkinScrollBarControl", "TskDataSkinScrollBarControl",
        "TskDataSkinUpDownControl", "TskDataSkinSlider", "TskDataSkinBevel", "TskDataSkinAnimateControl",
        "TskDataSkinSwitchControl", "TskDataSkinFrameGauge", "TskDataSkinFrameRegulator",
        "TskDataSkinButtonControl", "TskDataSkinMenuButtonControl", "TskDataSkinCheckRadioControl",
        "TskDataSkinTrackBarControl", "TskDataSkinSplitterControl", "TskDataSkinGaugeControl",
        "TskDataSkinScrollBoxControl", "TskDataSkinPanelControl", "TskDataSkinExPanelControl",
        "TskDataSkinPanelControl"};
    const auto listed = ListedEntries(*ini, "SKINCONTROLS");
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        auto entry = CreateSkinControlEntry(listed[i].second, listed[i].first);
        ASSERT_NE(entry, nullptr) << listed[i].second;
        entry->LoadFromIni(*ini);
        EXPECT_EQ(SkinEntryClassName(*entry), expected[i]) << listed[i].first;
    }
}

TEST(SkinEntryClassesFixture, EveryObjectOfTheFixtureLoadsIntoItsClass)
{
    auto ini = EntriesFixture();
    // Compared by position with the fixture's 18 SKINOBJECTS entries. Three of them map to
    // TskDataSkinStdButton.
    const std::vector<std::string> expected = {
        "TskDataSkinMenuItem", "TskDataSkinMainMenuBarItem", "TskDataSkinMainMenuItem", "TskDataSkinStdButton",
        "TskDataSkinMainMenuBarButton", "TskDataSkinButton", "TskDataSkinCaption", "TskDataSkinTrackBar",
        "TskDataSkinGauge", "TskDataSkinFrameGaugeObject", "TskDataSkinFrameRegulatorObject", "TskDataSkinLabel",
        "TskDataSkinBitLabel", "TskDataSkinSwitch", "TskDataSkinAnimate", "TskDataUserObject",
        "TskDataSkinStdButton", "TskDataSkinStdButton"};
    const auto listed = ListedEntries(*ini, "SKINOBJECTS");
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        auto entry = CreateSkinObjectEntry(listed[i].second, listed[i].first);
        ASSERT_NE(entry, nullptr) << listed[i].second;
        entry->LoadFromIni(*ini);
        EXPECT_EQ(SkinEntryClassName(*entry), expected[i]) << listed[i].first;
    }
}

TEST(SkinEntryClassesRoundTrip, EveryControlOfTheFixtureSavesWhatItLoads)
{
    auto ini = EntriesFixture();
    // Each control is loaded from the fixture before the round trip, so the round trip covers the
    // fixture's values rather than the class defaults.
    for (const auto& [name, kind] : ListedEntries(*ini, "SKINCONTROLS")) {
        auto entry = CreateSkinControlEntry(kind, name);
        entry->LoadFromIni(*ini);
        ExpectSaveLoadSaveIsStable(*entry, kind, CreateSkinControlEntry);
    }
}

TEST(SkinEntryClassesRoundTrip, EveryObjectOfTheFixtureSavesWhatItLoads)
{
    auto ini = EntriesFixture();
    for (const auto& [name, kind] : ListedEntries(*ini, "SKINOBJECTS")) {
        auto entry = CreateSkinObjectEntry(kind, name);
        entry->LoadFromIni(*ini);
        ExpectSaveLoadSaveIsStable(*entry, kind, CreateSkinObjectEntry);
    }
}

TEST(SkinEntryClassesRoundTrip, SaveReplacesWhatTheSectionHeldBefore)
{
    // SaveToIni on a fresh listbox entry empties the section before writing. The stale key
    // disappears, and fontname holds the class default Arial instead of Old.
    auto ini = IniFromText("[listbox]\nstale=1\nfontname=Old\n");
    auto entry = CreateSkinControlEntry("listbox", "listbox");
    entry->SaveToIni(*ini);
    EXPECT_EQ(ini->ReadString("listbox", "stale", "gone"), "gone");
    EXPECT_EQ(ini->ReadString("listbox", "fontname", ""), "Arial");
}

TEST(SkinEntryClassesSkinData, TheSkinComponentLoadsTheFixtureIntoTheRealClasses)
{
    auto ini = EntriesFixture();
    TskSkinData skin(nullptr);
    // Areas, objects and controls are loaded by separate calls. The sizes 35 and 18 equal the
    // tables above, so this path drops no fixture entry.
    skin.LoadSkinAreas(*ini);
    skin.LoadSkinObjects(*ini);
    skin.LoadSkinControls(*ini);
    ASSERT_EQ(skin.ControlDataList.size(), 35u);
    ASSERT_EQ(skin.ObjectDataList.size(), 18u);

    const int listBox = skin.FindControlIndex("listbox");
    // Find*Index returns an int that is -1 when the name is absent, so it is checked before being
    // cast to size_t.
    ASSERT_GE(listBox, 0);
    EXPECT_EQ(SkinEntryClassName(*skin.ControlDataList[static_cast<std::size_t>(listBox)]), "TskDataSkinListBox");
    EXPECT_EQ(skin.ControlDataList[static_cast<std::size_t>(listBox)]->PictureIndex, 2);
    const int caption = skin.FindObjectIndex("caption");
    ASSERT_GE(caption, 0);
    EXPECT_EQ(SkinEntryClassName(*skin.ObjectDataList[static_cast<std::size_t>(caption)]), "TskDataSkinCaption");

    ASSERT_EQ(skin.SkinAreaList.size(), 2u);
    EXPECT_EQ(skin.SkinAreaList[0]->IDName, "statusarea");
    EXPECT_EQ(skin.SkinAreaList[0]->AreaRect, Rect(1, 2, 30, 40));
    EXPECT_EQ(skin.FindAreaIndex("toolarea"), 1);
    EXPECT_EQ(skin.SkinAreaList[1]->AreaRect, Rect(0, 0, 100, 20));
}

// A control reads its entry as one kind after another on each paint; every answer must stay the one the
// class tree gives, also past the kinds an entry keeps and for a base that lies elsewhere in the object.
TEST(SkinEntryClassesKinds, AnEntryAskedAsManyKindsAnswersAsItsClassDoes)
{
    TskDataSkinButtonControl button("button");
    // The button entry is reached through its base reference. TskEntryFont is a base of the button
    // class, the panel class is not, and the custom-control class is asked for as const.
    TskDataSkinControl& entry = button;
    // Each kind is asked twice in a row: the second answer is the one the entry kept from the first.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(entry.As<TskEntryFont>(), static_cast<TskEntryFont*>(&button));
        EXPECT_EQ(entry.As<TskEntryFont>(), static_cast<TskEntryFont*>(&button));
        EXPECT_EQ(entry.As<TskDataSkinPanelControl>(), nullptr);
        EXPECT_EQ(entry.As<TskDataSkinPanelControl>(), nullptr);
        EXPECT_EQ(entry.As<const TskDataSkinCustomControl>(), &button);
        EXPECT_EQ(entry.As<const TskDataSkinCustomControl>(), &button);
        EXPECT_EQ(entry.As<TskDataSkinButtonControl>(), &button);
        EXPECT_EQ(entry.As<TskDataSkinButtonControl>(), &button);
    }
}
