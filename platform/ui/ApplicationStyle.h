#pragma once
// Styles of our own are proxies over a base of the application's style's
// kind (a proxy needs one). A program that sets another application style
// has them made again over the new kind, and every widget that took one
// takes the new one, as Qt's widgets follow the application's style.
#include <QString>

#include <functional>

class QObject;
class QStyle;

namespace platform {

// The kind of the application's style now (its factory name).
QString applicationStyleKind();

// A new style of the application's kind for a proxy to stand on; the proxy
// takes it over.
QStyle *newStyleOfApplicationKind();

// Runs follow, on the interface thread, each time the application's style
// changes while owner lives.
void followApplicationStyle(QObject &owner, std::function<void()> follow);

} // namespace platform
