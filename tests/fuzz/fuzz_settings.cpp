// The per-user settings file: look keys up, write values into it, read one back.
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString value;
    for (const char* key : {"UserName", "MRU Count", "MRU1"})
        platform::SettingsTextValue(bytes, QStringLiteral("Settings"), QString::fromLatin1(key), value);
    const std::vector<platform::SettingValue> values = {
        {QStringLiteral("Settings"), QStringLiteral("MRU Count"), QStringLiteral("4")},
        {QStringLiteral("User"), QStringLiteral("DefaultDir"), QStringLiteral(" /a,b;c=\"d\"\\ ")},
        {QStringLiteral("Alpha"), QStringLiteral("K/L"), QStringLiteral("@v\x01" "9")}};
    // A text written reads back as every value written: none is put where the reader misses it.
    if (const std::optional<QByteArray> written = platform::SettingsTextWith(bytes, values)) {
        for (const platform::SettingValue& v : values)
            if (!platform::SettingsTextValue(*written, v.section, v.key, value) || value != v.value)
                __builtin_trap();
    }
    return 0;
}
