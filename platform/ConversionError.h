#pragma once
// The messages the program shows when a text that must be a number is not
// one (a value read from a configuration file, a calculator's display).
#include "platform/QuotedValue.h"

#include <QString>

namespace platform {

inline QString notAnIntegerMessage(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(quotedValue(text));
}

inline QString notAFloatMessage(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(quotedValue(text));
}

} // namespace platform
