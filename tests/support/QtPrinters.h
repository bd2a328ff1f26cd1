#pragma once
// Readable Qt values in failure messages.
#include <QString>
#include <QTime>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QTime &time, std::ostream *os) { *os << time.toString(u"HH:mm:ss.zzz").toStdString(); }
