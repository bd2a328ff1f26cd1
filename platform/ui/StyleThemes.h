#pragma once
// The theme services answered by the application's style: a theme class's
// part in a state is drawn with the style's element for it
// (ThemeElements.h), so that the controls' themed looks follow the style
// and its palette. The controls reach these through their theme bindings;
// a window of this layer may call them directly.
#include "platform/ThemeLibrary.h"

#include <QSize>
#include <QString>

class QObject;

namespace platform {

// Makes these services the platform's theme library; a program installs
// them once its application object exists.
void installStyleThemes();

// Themes are on unless a program or a test switches them off; while off,
// IsThemeActive is false, no theme opens and the controls draw their
// classic looks.
void setThemesEnabled(bool enabled);
bool themesEnabled();

// True while themes are on and the application has a style.
bool IsThemeActive();
HTHEME OpenThemeData(const QObject *window, const QString &classList);
long CloseThemeData(HTHEME theme);
long DrawThemeBackground(HTHEME theme, TCanvas &canvas, int partId, int stateId, const TRect &rect, const TRect *clip);
long GetThemePartSize(HTHEME theme, int partId, int stateId, THEMESIZE kind, QSize &size);
// The style's name as the file, "Light" or "Dark" by the palette as the
// colour scheme, "NormalSize": none of the schemes the controls tell apart.
long GetCurrentThemeName(QString &fileName, QString &colorName, QString &sizeName);

TThemeEntryPoints styleThemeEntryPoints();

} // namespace platform
