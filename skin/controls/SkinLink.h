#pragma once
// A skinned control's link to its skin: the skin component (the link clears itself when the skin is
// freed), the name of the control's entry there, and the lookups every skinned control makes through
// them: the entry's index, the entry as the control's own entry type, a picture, a cursor.
#include <functional>
#include <string>
#include <utility>

#include "platform/vcl/TComponent.h"
#include "platform/vcl/TControl.h"
#include "skin/data/TskDataSkinControl.h"

class TBitmap;
class TskSkinData;

class TskSkinLink {
public:
    // OnGone runs when the skin is freed, once the link is clear.
    TskSkinLink(TComponent* Holder, std::string Name, std::function<void()> OnGone = {})
        : FData(Holder, std::move(OnGone)), FName(std::move(Name))
    {
    }

    TskSkinData* Data() const { return FData; }
    // Points at Value and drops the old skin's notification; true when Value holds a loaded skin.
    bool SetData(TskSkinData* Value);
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value)
    {
        FName = Value;
        FLocatedIn = nullptr;
    }

    // True when a skin is linked and loaded.
    bool Loaded() const;
    // The index the last Locate found; -1 once the skin has gone, so a freed skin is never read.
    int Index() const { return FData.get() != nullptr ? FIndex : -1; }
    // Finds the named entry's index and keeps it; asked at every paint, it looks the name up again only
    // when the skin or its state (Generation) changed since the last time.
    int Locate();
    void Forget()
    {
        FIndex = -1;
        FLocatedIn = nullptr;
    }
    // The index of the named entry in the skin's control list; -1 without a loaded skin or entry.
    int Find() const { return Find(FName); }
    int Find(const std::string& AName) const;
    // The entry at Index, or nullptr; as E, or nullptr when it is of another type.
    TskDataSkinControl* Entry(int Index) const;
    template <class E> E* EntryAs(int Index) const
    {
        TskDataSkinControl* entry = Entry(Index);
        return entry != nullptr ? entry->template As<E>() : nullptr;
    }
    // The entry at Index as E, or a new, unloaded E when there is none (no skin, no such entry, or one
    // of another kind). Controls read their entry's fields through this where they are used instead of
    // keeping copies: the entry is found by index on every read, so a skin that was freed or reloaded is
    // never read through a stale pointer, and a control without an entry reads the blank one's values.
    template <class E> const E& EntryOrBlank(int Index) const
    {
        if (const E* entry = EntryAs<E>(Index)) return *entry;
        static const E blank{std::string()};
        return blank;
    }
    // The named entry as E, or nullptr.
    template <class E> E* FindAs(const std::string& AName) const { return EntryAs<E>(Find(AName)); }
    // A picture of the loaded skin by index, or nullptr.
    TBitmap* Picture(int Index) const;
    // The skin's cursor for an entry's cursor index; crDefault for none or without a loaded skin.
    TCursor Cursor(int CursorIndex) const;

private:
    TComponentLink<TskSkinData> FData;
    std::string FName;
    int FIndex = -1;
    // The skin and its state the kept index was found in.
    const TskSkinData* FLocatedIn = nullptr;
    unsigned FLocatedGeneration = 0;
};
