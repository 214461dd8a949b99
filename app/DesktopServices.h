#pragma once
// The desktop's own services for the game window: links open with the system's link opener
// (xdg-open, started directly with the link as its one argument, never through a shell), and
// reminders show through the desktop's notification service when libnotify can be loaded, which
// it is at the first reminder that falls due, never at start (the game runs without it and only
// logs them).
namespace desktop {

void InstallDesktopServices();

}  // namespace desktop
