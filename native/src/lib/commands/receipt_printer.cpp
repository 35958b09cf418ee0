/*
 * Runs the receipt program as a child process with its standard output tied to a pipe, gathers
 * what it writes and turns its end into a result. The order matters: the output is read to its end
 * before the child is waited for, because a child blocked on a full pipe would never exit.
 * Failures to start or to wait come back as error texts, and small owner types release the pipe
 * and the spawn actions on every return path.
 */
#include "commands/receipt_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "brevantel/assets/text.h"
#include "common/child_process.h"
#include "common/system_error.h"

extern char** environ;

namespace brevantel::commands {
namespace {

using common::system_error_text;

PrintOutcome execution_error(std::string_view reason) {
    return {false, "Error executing child process: " + std::string(reason)};
}

void write_progress_line(const std::string& line) {
    // One write per line keeps lines of concurrent prints whole.
    std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

// Owns both ends, with -1 for an end that is not open. Code that closes an end early must set it
// back to -1, or the destructor would close that number again when it may already belong to
// another thread's file.
struct Pipe {
    int read_end = -1;
    int write_end = -1;
    ~Pipe() {
        if (read_end >= 0) close(read_end);
        if (write_end >= 0) close(write_end);
    }
};

// Waits for the child; a child ended by a signal has no exit code and is
// reported as a non-zero end with the negated signal number.
bool wait_exit_code(pid_t child, int& exit_code, int& error) {
    int status = 0;
    // A signal handled by this process can interrupt the wait; the child is then still unreaped,
    // so the call is repeated.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = errno;
            return false;
        }
    }
    // An exit with 3 gives 3, and a child killed by signal 9 gives -9, so a death by signal can't
    // pass for success.
    exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return true;
}

}  // namespace

PrintOutcome print_recipt(const std::string& game_name, const std::string& function_type,
                          const std::string& game_data) {
    write_progress_line("Printing start");
    for (const std::string* argument : {&game_name, &function_type, &game_data}) {
        // Program arguments are C strings and end at the first nul, so such a text would arrive
        // cut short; it is refused before anything starts.
        if (argument->find('\0') != std::string::npos)
            return execution_error("nul byte found in provided data");
    }

    // Close-on-exec keeps concurrent prints from inheriting each other's pipes,
    // which would hold a reader open until an unrelated program ends.
    Pipe output;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return execution_error(system_error_text(errno));
    output.read_end = ends[0];
    output.write_end = ends[1];

    FileActions file_actions;
    // The duplicate made in the child does not carry close-on-exec, so its standard output
    // survives the exec while the original pipe ends close.
    posix_spawn_file_actions_adddup2(&file_actions.actions, output.write_end, STDOUT_FILENO);

    // The casts only satisfy the signature of posix_spawn, which does not modify the strings. The
    // program's path fills argv[0], so the three texts arrive as arguments 1 to 3.
    char* argv[] = {const_cast<char*>(receipt_program_path), const_cast<char*>(game_name.c_str()),
                    const_cast<char*>(function_type.c_str()),
                    const_cast<char*>(game_data.c_str()), nullptr};
    common::ChildSpawnAttributes spawn_attributes;
    pid_t child = 0;
    int spawn_error = posix_spawn(&child, receipt_program_path, &file_actions.actions,
                                  &spawn_attributes.attributes, argv, environ);
    // posix_spawn returns its error number, so errno is not consulted here.
    if (spawn_error != 0) return execution_error(system_error_text(spawn_error));
    // A read reports the end only when no write end is open anywhere; keeping this one would make
    // the loop below wait forever.
    close(output.write_end);
    output.write_end = -1;

    std::string captured;
    char buffer[4096];
    for (;;) {
        ssize_t count = read(output.read_end, buffer, sizeof buffer);
        if (count > 0) {
            captured.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }

    int exit_code = 0;
    int wait_error = 0;
    if (!wait_exit_code(child, exit_code, wait_error))
        return execution_error(system_error_text(wait_error));

    write_progress_line("Child process exited with code: " + std::to_string(exit_code));
    // Output captured from a failing child is not passed on; an exit with 2 gives the page "Child
    // process exited with non-zero code: 2".
    if (exit_code != 0)
        return {false, "Child process exited with non-zero code: " + std::to_string(exit_code)};
    return {true, "Child process output: " + assets::utf8_lossy(captured)};
}

}  // namespace brevantel::commands
