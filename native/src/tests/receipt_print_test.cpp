// Printing through stand-in receipt programs made in a temporary working folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "bridge/command_bridge.h"
#include "commands/command_dispatcher.h"
#include "commands/receipt_printer.h"
#include "common/child_process.h"
#include "runtime/async_runtime.h"
#include "test_support.h"

namespace brevantel {
namespace {

namespace fs = std::filesystem;
using bridge::Json;
using testing::ReplyProbe;

// Runs each test inside a fresh working folder, where the shell looks for
// "resources/andarBaharPrint.exe".
struct PrintFixture : ::testing::Test {
    // Must outlive the change of working folder: TearDown goes back to the previous folder before
    // this member removes the temporary one.
    testing::TempFolder folder;
    // Read while the fixture is constructed, which is before SetUp changes the working folder.
    fs::path previous = fs::current_path();

    void SetUp() override { fs::current_path(folder.path()); }
    void TearDown() override { fs::current_path(previous); }

    // Writes body as a shell script under the program's name, replacing an earlier one. Passing
    // false only skips the chmod; it does not take the execute bit away from a file that already
    // has it, so a test needing a file that cannot run must create it that way first.
    void make_program(const std::string& body, bool executable = true) {
        fs::create_directories("resources");
        // The stream is a temporary and is closed at the end of this statement. That matters
        // because Linux refuses to execute a file that is still open for writing.
        std::ofstream("resources/andarBaharPrint.exe") << "#!/bin/sh\n" << body << "\n";
        if (executable) chmod("resources/andarBaharPrint.exe", 0755);
    }

    // Runs one print and returns its outcome plus what it wrote to stdout.
    std::pair<commands::PrintOutcome, std::string> print(const std::string& game_data = "\"eyJ9\"",
                                                         const std::string& game = "andar_bahar",
                                                         const std::string& kind = "bet_details") {
        ::testing::internal::CaptureStdout();
        // Runs between the start and the end of the capture, so the captured text holds just the
        // lines of this one print. The parameters of this helper start with the data, unlike those
        // of print_recipt.
        auto outcome = commands::print_recipt(game, kind, game_data);
        return {outcome, ::testing::internal::GetCapturedStdout()};
    }
};

TEST_F(PrintFixture, OutcomesOfTheReceiptProgram) {
    struct Case {
        const char* label;
        // An empty text stands for a folder that exists but holds no program; any other text is
        // the script's body.
        const char* program;  // nullptr: no "resources" folder at all
        bool ok;
        std::string text;
        std::string output;
    } cases[] = {
        {"no resources folder", nullptr, false,
         "Error executing child process: No such file or directory (os error 2)", "Printing start\n"},
        {"folder without the program", "", false,
         "Error executing child process: No such file or directory (os error 2)", "Printing start\n"},
        {"exit 1", "echo dropped; exit 1", false, "Child process exited with non-zero code: 1",
         "Printing start\nChild process exited with code: 1\n"},
        {"exit 255", "exit 255", false, "Child process exited with non-zero code: 255",
         "Printing start\nChild process exited with code: 255\n"},
        {"killed by a signal", "kill -9 $$", false, "Child process exited with non-zero code: -9",
         "Printing start\nChild process exited with code: -9\n"},
        {"empty output", "exit 0", true, "Child process output: ",
         "Printing start\nChild process exited with code: 0\n"},
        {"output ending in CRLF", "printf 'printed\\r\\n'", true, "Child process output: printed\r\n",
         "Printing start\nChild process exited with code: 0\n"},
        {"invalid UTF-8", "printf 'a\\377b\\340\\200c'", true,
         "Child process output: a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c",
         "Printing start\nChild process exited with code: 0\n"},
        {"stderr is not captured", "echo oops >&2; printf ok", true, "Child process output: ok",
         "Printing start\nChild process exited with code: 0\n"},
    };
    // Outcome text and progress lines are checked separately: a program that never starts leaves
    // only the start line, while one that ran adds its exit code. A death by signal is shown as
    // the negated signal number, so kill -9 gives -9. Output of a failing program is dropped, and
    // each invalid UTF-8 sequence becomes a replacement character.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the script of the case before, which would otherwise still be found by a case
        // that expects none.
        fs::remove_all("resources");
        if (c.program != nullptr) {
            fs::create_directories("resources");
            if (*c.program) make_program(c.program);
        }
        auto [outcome, output] = print();
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_EQ(output, c.output);
    }
}

TEST_F(PrintFixture, EmptyOutputGivesTheTwentyTwoCharacterAnswer) {
    make_program("exit 0");
    auto [outcome, output] = print();
    ASSERT_TRUE(outcome.ok);
    // The fixed prefix "Child process output: " is 22 characters long with its trailing blank,
    // which must survive when the program prints nothing.
    EXPECT_EQ(outcome.text.size(), 22u);
    EXPECT_EQ(outcome.text.back(), ' ');
}

TEST_F(PrintFixture, ArgumentsArriveExactlyAsGiven) {
    // The script prints every argument in brackets and then the number of arguments, so a split,
    // merged or dropped argument changes the text. Three empty arguments give [][][]#3.
    make_program("for a in \"$@\"; do printf '[%s]' \"$a\"; done; printf '#%s' \"$#\"");
    struct Case {
        const char* label;
        std::string game, kind, data, expected;
    } cases[] = {
        {"quoted gameData keeps its quotes", "andar_bahar", "bet_details", "\"eyJhIjoxfQ==\"",
         "[andar_bahar][bet_details][\"eyJhIjoxfQ==\"]#3"},
        {"bare gameData", "lucky_card", "claim", "eyJhIjoxfQ==",
         "[lucky_card][claim][eyJhIjoxfQ==]#3"},
        {"blanks, backslashes and shell syntax are not interpreted", "a b\\\\", "$(touch x); `id`",
         "'; rm -rf . \"", "[a b\\\\][$(touch x); `id`]['; rm -rf . \"]#3"},
        {"empty texts stay separate arguments", "", "", "", "[][][]#3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The order here is data, game, kind, while the script prints them as game, kind, data.
        auto [outcome, output] = print(c.data, c.game, c.kind);
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.text, "Child process output: " + c.expected);
    }
    // Had a shell interpreted the kind argument, its touch command would have created this file in
    // the working folder.
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(PrintFixture, StartFailuresNameTheSystemError) {
    // The file is new in this test's folder, so it has no execute bit and starting it fails with
    // error 13.
    make_program("exit 0", /*executable=*/false);
    EXPECT_EQ(print().first.text, "Error executing child process: Permission denied (os error 13)");

    // Now the program could run, so the failures below can only come from the arguments.
    make_program("exit 0");
    for (int position = 0; position < 3; ++position) {
        std::string texts[3] = {"andar_bahar", "bet_details", "\"eyJ9\""};
        // Puts a nul byte after the second character of one argument at a time, turning
        // "andar_bahar" into "an", nul, "dar_bahar". Program arguments are nul-terminated, so
        // passing it on would silently cut the text; the print must refuse it instead.
        texts[position].insert(2, 1, '\0');
        SCOPED_TRACE(position);
        auto [outcome, output] = print(texts[2], texts[0], texts[1]);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.text, "Error executing child process: nul byte found in provided data");
        // The start line is written before the arguments are found unusable, and no exit code line
        // follows as no program ran.
        EXPECT_EQ(output, "Printing start\n");
    }
}

// A terminal started from a launcher that has since gone away writes its
// progress lines into a pipe nobody reads: the print must still be answered,
// and the receipt program must not inherit the shell's ignored SIGPIPE.
TEST_F(PrintFixture, ClosedStandardOutputNeitherEndsTheShellNorLeaksIntoTheProgram) {
    // Prints the mask of ignored signals, in hexadecimal, that the kernel reports for the script's
    // own process.
    make_program("sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status");
    // Runs in a child process, because it changes signal handling and standard output for the
    // whole process. The read end of the pipe is closed first, so writing to standard output
    // fails. The exit code tells the step that failed: 3 for the pipe, 4 for the print, 5 if the
    // program ignores SIGPIPE. Signal n is bit n-1 of the mask, so SIGPIPE, 13 on Linux, is tested
    // as 0x1000.
    EXPECT_EXIT(
        {
            common::ignore_broken_pipe_signal();
            int ends[2];
            if (pipe(ends) != 0) std::_Exit(3);
            close(ends[0]);
            dup2(ends[1], STDOUT_FILENO);
            auto outcome = commands::print_recipt("andar_bahar", "bet_details", "\"eyJ9\"");
            const std::string prefix = "Child process output: ";
            if (!outcome.ok || outcome.text.rfind(prefix, 0) != 0) std::_Exit(4);
            unsigned long ignored = std::stoul(outcome.text.substr(prefix.size()), nullptr, 16);
            std::_Exit((ignored & (1ul << (SIGPIPE - 1))) == 0 ? 0 : 5);
        },
        ::testing::ExitedWithCode(0), "");
}

// The command as the pages call it: decoding in the task, then the print.
struct PrintCommandFixture : PrintFixture {
    // Members are built in this order: the context needs the runtime and both fakes, and the
    // bridge's handler needs the context.
    runtime::AsyncRuntime runtime{runtime::worker_count(nullptr, std::thread::hardware_concurrency())};
    testing::FakeWindowPort windows;
    testing::FakeSecretStore secrets;
    commands::CommandContext context{runtime, windows, secrets, testing::program_identity(),
                                     [](std::function<void()> work) { runtime::spawn_blocking(std::move(work)); }};
    bridge::CommandBridge bridge{nullptr, [this](bridge::CommandRequest& request) {
                                     return commands::command_dispatcher(request, context);
                                 }};

    // Returns without waiting for the reply. The returned probe can still receive it later, which
    // lets a test have many prints open at once.
    ReplyProbe send(const std::string& name, bridge::Payload args) {
        ReplyProbe probe;
        bridge.dispatch(testing::make_request(name, std::move(args), probe));
        return probe;
    }
};

TEST_F(PrintCommandFixture, ArgumentErrorsStartNothing) {
    // The script leaves a file behind, so that a program started by mistake is noticed.
    make_program("touch started; exit 0");
    // Arguments are checked in the order gameName, functionType, gameData, and the first bad one
    // is reported: an empty object names gameName, though all three are missing. A null counts as
    // a wrong type and not as a missing key, while a JSON array simply has no such key.
    struct Case {
        Json args;
        std::string error;
    } cases[] = {
        {Json{{"gameName", "a"}, {"functionType", "b"}},
         "invalid args `gameData` for command `print_recipt`: command print_recipt missing required key gameData"},
        {Json::object(),
         "invalid args `gameName` for command `print_recipt`: command print_recipt missing required key gameName"},
        {Json{{"gameName", "a"}, {"functionType", 3}, {"gameData", "x"}},
         "invalid args `functionType` for command `print_recipt`: invalid type: integer `3`, expected a string"},
        {Json{{"gameName", nullptr}},
         "invalid args `gameName` for command `print_recipt`: invalid type: unit value, expected a string"},
        {Json::array({"a", "b", "c"}),
         "invalid args `gameName` for command `print_recipt`: command print_recipt missing required key gameName"},
    };
    ::testing::internal::CaptureStdout();
    for (const auto& c : cases) {
        auto probe = send("print_recipt", c.args);
        ASSERT_TRUE(probe.ready());
        EXPECT_FALSE(probe.get().is_resolve());
        EXPECT_EQ(probe.get().value, Json(c.error));
    }
    // A bytes payload gets its own wording, unlike the JSON array above, which is reported as a
    // missing key.
    auto bytes = send("print_recipt", bridge::Bytes{1});
    ASSERT_TRUE(bytes.ready());
    EXPECT_EQ(bytes.get().value,
              Json("invalid args `gameName` for command `print_recipt`: command print_recipt "
                   "expected a value for key gameName but the IPC call used a bytes payload"));
    // The capture covers all the calls above, so not even the start line may be printed before the
    // arguments are accepted.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no line is written";
    EXPECT_FALSE(fs::exists("started")) << "no program is started";
}

TEST_F(PrintCommandFixture, ResolvesWithTheProgramsOutput) {
    // The third argument is gameData, so the reply shows that it arrived with its quotes.
    make_program("printf '%s' \"$3\"");
    ::testing::internal::CaptureStdout();
    // The unknown key "extra" must be ignored and not cause an error.
    auto probe = send("print_recipt", Json{{"gameName", "lucky_card"},
                                           {"functionType", "reprint"},
                                           {"gameData", "\"abc=\""},
                                           {"extra", 1}});
    ASSERT_TRUE(probe.ready());
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(probe.get().is_resolve());
    EXPECT_EQ(probe.get().value, Json("Child process output: \"abc=\""));
}

// Every print's program waits until the test releases it: all of them must
// be running at once, beyond the number of runtime workers, while a window
// command is still answered.
TEST_F(PrintCommandFixture, PrintsNeitherQueueNorHoldWorkers) {
    // The shell's process id in the file name gives every running program a marker of its own.
    // Each one then loops until a file named release appears.
    make_program("touch \"started.$$\"; while [ ! -e release ]; do sleep 0.02; done; printf done");
    // Four more prints than workers: with 4 workers there are 8 prints, so if a print held its
    // worker, the last ones could not start.
    const std::size_t prints = runtime.workers() + 4;
    ::testing::internal::CaptureStdout();
    std::vector<ReplyProbe> probes;
    for (std::size_t i = 0; i < prints; ++i)
        probes.push_back(send("print_recipt", Json{{"gameName", "andar_bahar"},
                                                   {"functionType", "bet_details"},
                                                   {"gameData", "\"x\""}}));

    // Counts the marker files, which equals the number of programs that have started so far.
    auto started = [] {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator("."))
            count += entry.path().filename().string().starts_with("started.");
        return count;
    };
    // Bounds the wait, so that prints which queue fail the check below instead of hanging the
    // test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (started() < prints && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(started(), prints) << "every print runs its program at the same time";

    // Sent while all the programs are still waiting, so a reply proves that a worker is free.
    auto minimize = send("minimize_window", Json::object());
    EXPECT_TRUE(minimize.ready()) << "window commands are answered while prints wait";
    EXPECT_EQ(minimize.get().value, Json(nullptr));
    // A zero timeout only polls. This has to come before the release file is made, after which the
    // prints may finish at any moment.
    for (const auto& probe : probes) EXPECT_FALSE(probe.ready(std::chrono::milliseconds(0)));

    // Creating the empty file ends the waiting loop of every script.
    std::ofstream("release").close();
    for (const auto& probe : probes) {
        ASSERT_TRUE(probe.ready());
        EXPECT_EQ(probe.get().value, Json("Child process output: done"));
        // Every request must be answered once, with no second delivery.
        EXPECT_EQ(probe.deliveries(), 1);
    }
    ::testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace brevantel
