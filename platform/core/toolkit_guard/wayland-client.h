// Found before the system's own header by the code that must stay toolkit-free.
#error "toolkit-free code includes no window system's or toolkit's header"
