#include "controls.h"

#include "drawing_batch.h"
#include "qt_support.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <bit>
#include <vector>

struct TControl::Handle {
    QPointer<QWidget> widget;
};

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FHandle(std::make_unique<Handle>()) {}

TControl::~TControl() {
    delete FHandle->widget.data();
}

QWidget* TControl::Widget() const {
    return FHandle->widget.data();
}

void TControl::AttachWidget(QWidget* widget) {
    FHandle->widget = widget;
    widget->setFont(formFont());
}

void TControl::Parent(TWinControl* AParent) {
    FParent = AParent;
    if (QWidget* w = Widget()) {
        w->setParent(AParent ? AParent->Widget() : nullptr);
        w->setGeometry(FLeft, FTop, FWidth, FHeight);
        if (AParent)
            w->show();
        if (DrawnBeneathSiblings())
            w->lower();
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (QWidget* w = Widget(); w && !w->isWindow())
        w->setGeometry(FLeft, FTop, FWidth, FHeight);
    if (resized)
        BoundsChanged();
}

void TControl::Invalidate() {
    if (QWidget* w = Widget())
        w->update();
}

namespace {

int batchDepth = 0;
bool flushPosted = false;
std::vector<QPointer<QWidget>> pendingSurfaces; // each a TGraphicControl::Surface

} // namespace

TDrawingBatch::TDrawingBatch() {
    ++batchDepth;
}

TDrawingBatch::~TDrawingBatch() {
    --batchDepth;
    FlushPendingDrawing();
}

// Shows the control's canvas on its parent's window and passes the mouse on to the control.
class TGraphicControl::Surface : public QWidget {
public:
    explicit Surface(TGraphicControl& control) : FControl(control) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // What was drawn is kept as a grid of small tiles: marking is cheap however many pieces a
    // tick draws, and the repaint covers little more than the pixels that changed.
    void MarkDrawn(const QRect& drawn) {
        const QRect r = drawn & rect();
        if (r.isEmpty())
            return;
        const int tile = Tile();
        FDrawnRows.resize(static_cast<std::size_t>((height() + tile - 1) / tile));
        if (!FPending) {
            FPending = true;
            pendingSurfaces.emplace_back(this);
        }
        const int first = r.left() / tile, last = r.right() / tile;
        const quint64 mask = (last - first == 63 ? ~0ULL : ((1ULL << (last - first + 1)) - 1))
                             << first;
        for (int row = r.top() / tile; row <= r.bottom() / tile; ++row)
            FDrawnRows[static_cast<std::size_t>(row)] |= mask;
        if (batchDepth == 0 && !flushPosted) {
            flushPosted = true;
            QTimer::singleShot(0, [] { FlushPendingDrawing(); });
        }
    }

    QRegion TakeDrawn() {
        FPending = false;
        const int tile = Tile();
        QRegion region;
        for (std::size_t row = 0; row < FDrawnRows.size(); ++row) {
            quint64 bits = std::exchange(FDrawnRows[row], 0);
            for (int col = 0; bits;) {
                const int skip = std::countr_zero(bits);
                bits >>= skip;
                col += skip;
                const int run = std::countr_one(bits);
                region +=
                    QRect(col * tile, static_cast<int>(row) * tile, run * tile, tile) & rect();
                bits = run == 64 ? 0 : bits >> run;
                col += run;
            }
        }
        return region;
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        FControl.Update();
        const auto& image = *static_cast<const QImage*>(FControl.Canvas()->Bitmap());
        QPainter painter(this);
        for (const QRect& r : event->region())
            painter.drawImage(r, image, r);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (FControl.OnDblClick)
            FControl.OnDblClick(&FControl);
    }

private:
    TGraphicControl& FControl;
    std::vector<quint64> FDrawnRows; // one bit a tile
    bool FPending = false;           // listed in pendingSurfaces

    int Tile() const { return std::max(8, (width() + 63) / 64); }
};

void FlushPendingDrawing() {
    flushPosted = false;
    for (const QPointer<QWidget>& widget : std::exchange(pendingSurfaces, {}))
        if (widget) {
            const QRegion drawn =
                static_cast<TGraphicControl::Surface*>(widget.data())->TakeDrawn();
            if (widget->isVisible())
                widget->repaint(drawn);
        }
}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>(0, 0)) {
    AttachWidget(new Surface(*this));
    FCanvas->OnChange = [this](int x1, int y1, int x2, int y2) {
        if (!FPainting && Widget())
            static_cast<Surface*>(Widget())->MarkDrawn(QRect(x1, y1, x2 - x1, y2 - y1));
    };
}

TGraphicControl::~TGraphicControl() {
    FCanvas->OnChange = nullptr;
}

void TGraphicControl::Invalidate() {
    FNeedsPaint = true;
    TControl::Invalidate();
}

void TGraphicControl::BoundsChanged() {
    FCanvas->Resize(Width(), Height(), clBtnFace);
    Invalidate();
}

void TGraphicControl::Update() {
    if (!FNeedsPaint)
        return;
    FNeedsPaint = false;
    FPainting = true;
    // What the control leaves unpainted shows its parent's background.
    FCanvas->Clear(Parent() ? Parent()->Color : clBtnFace);
    Paint();
    FPainting = false;
}
