#pragma once

// Ends the process at once with a message, where a thread is stuck for good and an orderly exit
// could wait for it.
[[noreturn]] void give_up(const char* message);
