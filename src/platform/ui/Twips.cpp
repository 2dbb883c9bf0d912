/*
 * Converts between twips and logical pixels at the fixed rate kTwipsPerPixel.
 */
#include "Twips.h"

namespace platform::ui {

int pixelsFromTwips(int twips)
{
    const int half = kTwipsPerPixel / 2;
    // With half 7, 23 twips gives 2 and -23 gives -2.
    return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((-twips + half) / kTwipsPerPixel);
}

int twipsFromPixels(int pixels)
{
    return pixels * kTwipsPerPixel;
}

double twipsFromPixels(double pixels)
{
    return pixels * kTwipsPerPixel;
}

} // namespace platform::ui
