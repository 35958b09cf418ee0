// Running the external receipt program for one print.
#pragma once

#include <string>

namespace brevantel::commands {

// Relative to the current working directory, which the shell never changes.
inline constexpr const char* receipt_program_path = "resources/andarBaharPrint.exe";

struct PrintOutcome {
    bool ok = false;
    std::string text;  // the success text or the error text for the page
};

// Starts the receipt program with the three texts as its arguments (an
// argument vector, no shell: each text arrives exactly as given), reads its
// standard output to the end and waits for it without a time-out. Blocks the
// calling thread for as long as the program runs.
PrintOutcome print_recipt(const std::string& game_name, const std::string& function_type,
                          const std::string& game_data);

}  // namespace brevantel::commands
