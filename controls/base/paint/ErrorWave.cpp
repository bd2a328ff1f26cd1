#include "controls/base/paint/ErrorWave.h"

#include <algorithm>

namespace controls {

using namespace platform;

// Places the zigzag by the widths of the text's prefixes in the canvas font. It then steps 3
// pixels right at a time, alternating between two rows 3 pixels apart, and puts the pen width back
// to 1 afterwards.
void DrawErrorWave(TCanvas &canvas, const QString &text, const TRect &rect, int yOffset, int first, int count)
{
    if (count <= 0 || first < 0)
        return;
    const auto xOf = [&](int index) {
        if (index >= text.size())
            return canvas.TextWidth(text) + 4;
        return canvas.TextWidth(text.left(index));
    };
    const int last = first + count - 1;
    // endX is where the last character starts, not where it ends.
    const int endX = rect.Left + xOf(last);
    int x = rect.Left + xOf(first);
    const int low = rect.Top + yOffset + 3, high = rect.Top + yOffset;
    canvas.Pen().setColor(clRed);
    canvas.Pen().setWidth(2);
    canvas.Pen().setStyle(TPenStyle::psSolid);
    canvas.MoveTo(x, low);
    bool up = true;
    // One step past the last character's position.
    while (x <= endX) {
        // From x = 10 with endX = 16, the pen reaches 13, 16 and then 19 before the loop stops.
        x += 3;
        canvas.LineTo(x, up ? high : low);
        up = !up;
    }
    canvas.Pen().setWidth(1);
}

} // namespace controls
