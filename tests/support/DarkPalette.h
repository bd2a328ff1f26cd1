#pragma once
// The dark desktop the suites check legibility against, and the demos'
// --dark look: one scheme, so that what a demo shows is what a test reads.
#include <QColor>
#include <QPalette>

namespace testsupport {

// A dark scheme as dark desktops give one: Fusion's roles darkened.
inline QPalette darkPalette()
{
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), highlight(0x2a, 0x82, 0xda);
    const QColor grey(0x7f, 0x7f, 0x7f);
    QPalette p(Qt::white, window, window.lighter(150), window.darker(150), window.darker(120), Qt::white, Qt::white,
               base, window);
    p.setColor(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, highlight);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    return p;
}

} // namespace testsupport
