#include "visible_part_p.h"

#include <QWidget>
#include <algorithm>

namespace {

// What shapes a widget's visible part, in its coordinates: first its rectangle cut to each
// enclosing widget's, then every shown widget stacked above it that overlaps its rectangle.
void cutsOf(const QWidget& widget, std::vector<QRect>& cuts) {
    cuts.assign(1, widget.rect());
    const auto cover = [&cuts](const QObject* object, const QWidget& parent, QPoint offset) {
        const auto* above = qobject_cast<const QWidget*>(object);
        if (!above || above->isWindow() || !above->isVisibleTo(&parent))
            return;
        const QRect covered = above->geometry().translated(-offset) & cuts.front();
        if (!covered.isEmpty())
            cuts.push_back(covered);
    };
    for (const QObject* child : widget.children())
        cover(child, widget, QPoint(0, 0));
    QPoint offset(0, 0); // the widget's origin in the enclosing widget's coordinates
    for (const QWidget* w = &widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget& parent = *w->parentWidget();
        offset += w->pos();
        cuts.front() &= parent.rect().translated(-offset);
        // The children's order is their stacking, the last on top.
        const QObjectList& siblings = parent.children();
        for (auto it = siblings.begin() + siblings.indexOf(w) + 1; it != siblings.end(); ++it)
            cover(*it, parent, offset);
    }
}

QRegion regionOf(const std::vector<QRect>& cuts) {
    QRegion region(cuts.front());
    for (auto it = cuts.begin() + 1; it != cuts.end(); ++it)
        region -= *it;
    return region;
}

} // namespace

const QRegion& TVisiblePart::Of(const QWidget& widget) {
    cutsOf(widget, FNow);
    if (FNow != FCuts) {
        FRegion = regionOf(FNow);
        FCuts.swap(FNow);
    }
    return FRegion;
}

void ClipTo(const QRegion& region, std::vector<TPixelRect>& rects) {
    static std::vector<TPixelRect> pieces; // kept: no allocation on a tick
    pieces.clear();
    // The region's rectangles do not overlap: neither do a rectangle's pieces.
    const QRect* const first = region.begin();
    const QRect* const last = region.end();
    for (const TPixelRect& rect : rects)
        for (const QRect* part = first; part != last; ++part) {
            // Inline: the toolkit's intersection is a call, and a tick cuts every strip.
            const int left = std::max(rect.X, part->left());
            const int right = std::min(rect.Right() - 1, part->right());
            const int top = std::max(rect.Y, part->top());
            const int bottom = std::min(rect.Bottom() - 1, part->bottom());
            if (left <= right && top <= bottom)
                pieces.push_back(Edges(left, top, right + 1, bottom + 1));
        }
    rects.swap(pieces);
}
