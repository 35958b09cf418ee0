/*
 * Checks that requests for the same file share one decode, and how long its result is held. ask()
 * returns true when the caller has to decode the file and pass the result to answer(), and false
 * when a decode is under way or a kept answer serves the request. Between page_load_started() and
 * page_load_finished() answers are kept for later requests; outside a load they go to the waiters
 * and are dropped.
 */
#include "brevantel/platform/gtk/shared_answers.h"

#include <gtest/gtest.h>

namespace brevantel::platform::gtk {
namespace {

SharedAnswer answer_with(std::string body) {
    auto answer = std::make_shared<LocalAnswer>();
    answer->body = std::move(body);
    return answer;
}

// Records the answers a waiter got.
struct Received {
    std::vector<const LocalAnswer*> answers;
    SharedAnswers::Waiter waiter() {
        return [this](const SharedAnswer& a) { answers.push_back(a.get()); };
    }
};

// Requests that differ only after the path, such as ?v=1 and ?v=2, therefore share one entry.
TEST(SharedAnswers, TheKeyIgnoresQueryAndFragment) {
    EXPECT_EQ(SharedAnswers::key_of("/game/a.png?v=2#x"), "/game/a.png");
    EXPECT_EQ(SharedAnswers::key_of("/index.html#top"), "/index.html");
    EXPECT_EQ(SharedAnswers::key_of("/"), "/");
}

TEST(SharedAnswers, RequestsOfAFileBeingDecodedWaitForThatDecode) {
    SharedAnswers shared;
    Received first;
    Received second;
    EXPECT_TRUE(shared.ask("/big.png", first.waiter()));
    EXPECT_FALSE(shared.ask("/big.png", second.waiter()));
    EXPECT_TRUE(shared.ask("/other.png", Received().waiter())) << "another file decodes on its own";
    auto made = answer_with("pixels");
    shared.answer("/big.png", made);
    ASSERT_EQ(first.answers.size(), 1u);
    ASSERT_EQ(second.answers.size(), 1u);
    // Comparing addresses, not contents, proves that both waiters got the same object and not
    // equal copies.
    EXPECT_EQ(first.answers[0], made.get());
    EXPECT_EQ(second.answers[0], made.get()) << "one decoded body, shared";
}

TEST(SharedAnswers, AnswersAreKeptOnlyWhileAPageLoads) {
    SharedAnswers shared;
    shared.page_load_started();
    ASSERT_TRUE(shared.ask("/big.png", Received().waiter()));
    shared.answer("/big.png", answer_with("pixels"));
    Received later;
    EXPECT_FALSE(shared.ask("/big.png", later.waiter()))
        << "the same load asks again: no second decode";
    // The waiter has been called although no answer() followed, so a kept answer is delivered from
    // within ask().
    EXPECT_EQ(later.answers.size(), 1u);

    shared.page_load_finished();
    EXPECT_EQ(shared.kept(), 0u) << "nothing held after the load";
    EXPECT_TRUE(shared.ask("/big.png", Received().waiter()))
        << "a request after the load decodes again";
    // Outside a load the answer is passed on without being stored, so the count stays at 0.
    shared.answer("/big.png", answer_with("pixels"));
    EXPECT_EQ(shared.kept(), 0u);

    shared.page_load_started();
    ASSERT_TRUE(shared.ask("/a.png", Received().waiter()));
    shared.answer("/a.png", answer_with("a"));
    // Starting a load without finishing the one before also empties the store.
    shared.page_load_started();
    EXPECT_EQ(shared.kept(), 0u) << "the next page starts afresh";
}

}  // namespace
}  // namespace brevantel::platform::gtk
