#pragma once

// Win32 window-message numbers and parameter bits that the engine speaks.
enum : unsigned {
    WM_CREATE = 1,
    WM_DESTROY = 2,
    WM_MOVE = 3,
    WM_SIZE = 5,
    WM_ACTIVATE = 6,
    WM_PAINT = 15,
    WM_CLOSE = 16,
    WM_QUIT = 18,
    WM_SHOWWINDOW = 24,
    WM_ACTIVATEAPP = 28,
    WM_SETCURSOR = 32,
    WM_SYSCOMMAND = 274,
    WM_KEYDOWN = 256,
    WM_KEYUP = 257,
    WM_CHAR = 258,  // wParam: a typed character, its Unicode code point
    WM_MOUSEMOVE = 512,
    WM_LBUTTONDOWN = 513,
    WM_LBUTTONUP = 514,
    WM_LBUTTONDBLCLK = 515,
    WM_RBUTTONDOWN = 516,
    WM_RBUTTONUP = 517,
    WM_RBUTTONDBLCLK = 518,
    WM_MOUSEWHEEL = 522,
};

// The message the application answers by hiding the system cursor.
constexpr unsigned WM_CURSORUPDATE = 50;

enum : unsigned {
    MK_LBUTTON = 1,
    MK_RBUTTON = 2,
    MK_SHIFT = 4,
    MK_CONTROL = 8,
};

enum : unsigned {
    SIZE_MAXIMIZED = 2,
    SC_KEYMENU = 0xF100,
    SC_SCREENSAVE = 0xF140,
    SC_MONITORPOWER = 0xF170,
    WHEEL_DELTA = 120,
};

enum : unsigned {
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_CAPITAL = 20,
};

// Results of the event handlers: handled, or left to the system.
constexpr long kEventHandled = 0;
constexpr long kEventNotHandled = -9874;
