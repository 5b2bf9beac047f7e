/*
 * Gives the drawing batches Qt's event loop level and a zero timer for posting calls.
 */
#include "message_loop_p.h"

#include "drawing_batch.h"

#include <QThread>
#include <QTimer>

void UseToolkitLoopForDrawing() {
    TMessageLoop loop;
    loop.Level = [] { return QThread::currentThread()->loopLevel(); };
    loop.Post = [](void (*call)()) { QTimer::singleShot(0, call); };
    TDrawingBatch::UseLoop(loop);
}
