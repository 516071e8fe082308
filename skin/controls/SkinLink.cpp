/*
 * Answers each lookup from the linked skin only while it holds a loaded skin. Otherwise the
 * lookups give -1, nullptr or crDefault. Locate keeps the found index together with the skin it
 * came from and that skin's Generation, so repeated calls skip the name search.
 */
#include "skin/controls/SkinLink.h"

#include "skin/data/TskDataSkinControl.h"
#include "skin/data/TskSkinData.h"

bool TskSkinLink::SetData(TskSkinData* Value)
{
    FData = Value;
    return Loaded();
}

bool TskSkinLink::Loaded() const { return FData.get() != nullptr && !FData->SkinEmpty; }

int TskSkinLink::Locate()
{
    const TskSkinData* data = FData.get();
    if (!Loaded()) {
        FLocatedIn = nullptr;
        return FIndex = -1;
    }
    // The kept index counts only for the same skin object in the same state. SetName clears
    // FLocatedIn, so a renamed link searches again here.
    if (data == FLocatedIn && data->Generation() == FLocatedGeneration) return FIndex;
    FIndex = Find();
    FLocatedIn = data;
    FLocatedGeneration = data->Generation();
    return FIndex;
}

int TskSkinLink::Find(const std::string& AName) const { return Loaded() ? FData->FindControlIndex(AName) : -1; }

TskDataSkinControl* TskSkinLink::Entry(int Index) const
{
    if (Index < 0 || !Loaded() || Index >= static_cast<int>(FData->ControlDataList.size())) return nullptr;
    return FData->ControlDataList[static_cast<std::size_t>(Index)].get();
}

TBitmap* TskSkinLink::Picture(int Index) const
{
    if (!Loaded() || Index < 0 || Index >= static_cast<int>(FData->ActivePictures.size())) return nullptr;
    return FData->ActivePictures[static_cast<std::size_t>(Index)].get();
}

TCursor TskSkinLink::Cursor(int CursorIndex) const
{
    // Entry cursor indexes are offsets into the skin's cursors: StartCursorIndex 100 with
    // CursorIndex 3 gives cursor 103.
    return CursorIndex != -1 && Loaded() ? static_cast<TCursor>(FData->StartCursorIndex + CursorIndex) : crDefault;
}
