// The toolkit's message loop, as the drawing batches see it.
#pragma once

// Told once, as the application starts.
void UseToolkitLoopForDrawing();
