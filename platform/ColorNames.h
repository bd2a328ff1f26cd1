#pragma once
// The standard names of colour values ("clBlack", "clWindow", "clNone"...),
// as streams and settings files store a colour that has one, and the web's
// names of colours ("darkorange").
#include "platform/Color.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace platform {

// The name of a colour that has one; nothing for any other value.
std::optional<QByteArrayView> colorToIdent(TColor color);
// The colour of a standard name; nothing for a name that is none.
std::optional<TColor> identToColor(QByteArrayView name);
// The web colour name (lower case) of an RGB colour, the first in the
// alphabet where two name it ("aqua", not "cyan"); nothing for a colour
// without one.
std::optional<QString> webColorNameOf(TColor rgb);

} // namespace platform
