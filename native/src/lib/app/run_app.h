// The program's entry and the application builder.
#pragma once

namespace brevantel::app {

// Registers the services, installs the command handler, builds the
// configuration on config_thread and runs the window loop; returns when the
// window closed. Every fatal error ends the process with exit code 101.
void run_app();

// The entry: calls run_app and nothing else.
void app_main();

}  // namespace brevantel::app
