#include <exception>

#include "app/fatal_error.h"
#include "app/run_app.h"

int main() {
    brevantel::app::install_terminate_handler();
    try {
        brevantel::app::app_main();
    } catch (const std::exception& error) {
        brevantel::app::fatal_error(error.what());
    }
    return 0;
}
