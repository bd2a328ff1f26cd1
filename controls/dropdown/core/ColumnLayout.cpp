/*
 * Pure arithmetic for the multi-column popup list: row-fitted height, columns stretched to a
 * width, total grid width, auto cell sizes and selection parts. Each function stands alone, with
 * no shared state.
 */
#include "controls/dropdown/core/ColumnLayout.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <numeric>

namespace controls::multicol {

namespace {

// Nearest integer, halves to the even one.
long long nearestEven(double value)
{
    // Saves the thread's floating-point rounding mode, forces round-to-nearest for llrint and then
    // restores it, so 2.5 gives 2 and 3.5 gives 4 whatever mode the caller left.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long long rounded = std::llrint(value);
    std::fesetround(mode);
    return rounded;
}

} // namespace

int adjustDropDownHeight(int height, int headerFooter, int headerHeight, int rowHeight)
{
    rowHeight = std::max(1, rowHeight);
    // Example: height 205, headerFooter 20, headerHeight 18, rowHeight 16: rows = 165, ten rows
    // fit, and 20 + 18 + 160 + 2 gives 200.
    const int rows = height - headerFooter - headerHeight - 2;
    // Integer division towards zero, as the rows that fit.
    return headerFooter + headerHeight + (rows / rowHeight) * rowHeight + 2;
}

std::vector<int> fitColumnsToWidth(const std::vector<int> &widths, int available)
{
    std::vector<int> fitted;
    if (widths.empty())
        return fitted;
    // The added 1 keeps the stretched sum below available: widths {100, 100} in 402 pixels give F
    // = 402/201 = 2 and {200, 200}.
    const double total = 1.0 + std::accumulate(widths.begin(), widths.end(), 0.0);
    const double f = available / total;
    fitted.reserve(widths.size());
    // What rounding took off the columns so far; a whole pixel of it is
    // given back to the next column.
    double carry = 0;
    for (const int width : widths) {
        const double exact = f * width;
        long long rounded = nearestEven(exact);
        // Carry goes negative when a column is rounded up, which delays the next extra pixel.
        carry += exact - double(rounded);
        if (carry > 1) {
            ++rounded;
            carry -= 1;
        }
        fitted.push_back(int(rounded));
    }
    return fitted;
}

int gridWidth(int borderWidth, const std::vector<int> &widths, int scrollBarWidth, bool allRowsVisible)
{
    const int sum = std::accumulate(widths.begin(), widths.end(), 0);
    return 2 * borderWidth + sum + (allRowsVisible ? 0 : scrollBarWidth);
}

int autoCellWidth(bool showsImage, int imageWidth, bool hasText, int textWidth)
{
    return (showsImage ? imageWidth + 4 : 0) + (hasText ? textWidth + 6 : 0);
}

int autoCellHeight(bool showsImage, int imageHeight, bool hasText, int textHeight)
{
    const int image = showsImage ? imageHeight + 6 : 0;
    // With no text, the height is the image's alone (0 if there is no image either);
    // MinWrappedRowHeight is not applied here.
    return hasText ? std::max(image, textHeight + 6) : image;
}

int selectionPartKind(int col, int colCount)
{
    if (colCount <= 1)
        return 0;
    if (col == 0)
        return 1;
    if (col == colCount - 1)
        return 2;
    return 3;
}

} // namespace controls::multicol
