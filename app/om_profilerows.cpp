/*
 * Reads device profile fields held as text, parsing numbers as 0 when unreadable, fills empty
 * option fields with defaults and copies one profile over another.
 */
#include "app/om_profilerows.h"

#include "platform/rtl/Strings.h"

int TDeviceRow::VideoBitrate() const
{
    return StrToIntDef(Trim(Text(DeviceProfile::VideoBitrate)), 0);
}

int TDeviceRow::PixelBudget() const
{
    // A garbled budget counts as none rather than stopping the queue.
    if (!Flag(DeviceProfile::BudgetOn))
        return 0;
    return StrToIntDef(Trim(Text(DeviceProfile::PixelBudget)), 0);
}

void TDeviceRow::SetMissingDefaults()
{
    static const struct {
        int Column;
        const char* Default;
    } defaults[] = {{DeviceProfile::Option1, "0"},
                    {DeviceProfile::Option2, "0"},
                    {DeviceProfile::AudioChannels, "2"},
                    {DeviceProfile::Volume, "8"},
                    {DeviceProfile::Passes, "1"}};
    // Only empty fields are filled; a field already holding any text, even a non-number, keeps it.
    for (const auto& d : defaults)
        if (Text(d.Column).empty())
            SetText(d.Column, d.Default);
}

void TDeviceRow::TakeDevice(const TDeviceRow& Device)
{
    // Copies columns 0 to 14 only, so columns past the device table, such as NoScale (20) in dq,
    // keep their values.
    for (int column = 0; column < DeviceTableColumns; ++column)
        CopyText(column, Device, column);
}
