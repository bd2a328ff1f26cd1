#pragma once
// A test whose texts are written in one locale's form fixes that locale for
// as long as it lives, so that it passes whatever locale the runner has:
// Qt's default locale, the C library's (printf, strtod) and the separators
// and short date the controls read (controls::formatSettings) all follow
// it, and all three come back when it goes. Declare it before the controls
// it is meant for: a control may take the separators when it is built, and
// one destroyed after the locale came back would reformat its text in the
// runner's locale on its way out.
#include "controls/base/FormatSettings.h"

#include <QByteArray>
#include <QLocale>
#include <clocale>
#include <string>

namespace testsupport {

class FixedLocale {
public:
    explicit FixedLocale(const QLocale &locale) : FixedLocale(locale, controls::TFormatSettings::fromLocale(locale)) {}
    FixedLocale(const QLocale &locale, const controls::TFormatSettings &settings)
    {
        QLocale::setDefault(locale);
        // Where the C library has no such locale it stays as it was.
        const QByteArray name = locale == QLocale::c() ? QByteArray("C") : locale.name().toLatin1() + ".UTF-8";
        std::setlocale(LC_ALL, name.constData());
        controls::setFormatSettings(settings);
    }
    ~FixedLocale()
    {
        controls::setFormatSettings(m_settings);
        std::setlocale(LC_ALL, m_cLocale.c_str());
        QLocale::setDefault(m_locale);
    }
    FixedLocale(const FixedLocale &) = delete;
    FixedLocale &operator=(const FixedLocale &) = delete;

private:
    QLocale m_locale;
    std::string m_cLocale = std::setlocale(LC_ALL, nullptr);
    controls::TFormatSettings m_settings = controls::formatSettings();
};

} // namespace testsupport
