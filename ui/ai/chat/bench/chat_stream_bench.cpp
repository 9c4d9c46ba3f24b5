// A 300-message conversation in the chat panel: one streamed piece appended
// to the last answer reaches the panel as a store change, of which only the
// last message is laid out again, then the panel repaints.

#include "host/command_table.hpp"
#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/ai/chat/assistant_column.hpp"
#include "ui/platform/clock.hpp"
#include "ui/platform/fake_file_dialogs.hpp"
#include "ui/platform/id_source.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace zorvi::ui;
using namespace zorvi::ui::ai;

// Builds 150 pairs of question and answer, 300 messages in all. The last one is an answer, which
// the benchmark relies on when it appends to the back.
StoredConversation longConversation() {
    StoredConversation stored;
    for (int i = 0; i < 150; ++i) {
        stored.messages.push_back(
            userMessage("给泵站断水建一棵事故树，两台泵互为备用，单路供电。"));
        ChatMessage answer = assistantMessage(
            "好的，我先用 add_child(parent=T) 搭第一层。\n\n| 事件 | 概率 |\n|---|---|\n"
            "| X1 泵失效 | 0.01 |\n| X2 断电 | 0.002 |\n\n顶事件概率约为 **0.012**。");
        // The table above and these two steps give each answer both Markdown and step rows to lay
        // out.
        answer.steps = {{"a", "add_child", "添加 M1「供水中断」", StepStatus::Done, {}},
                        {"b", "set_prob", "设置 X1 概率 0.01", StepStatus::Done, {}}};
        stored.messages.push_back(std::move(answer));
    }
    stored.streaming = true;
    return stored;
}

// The locals are destroyed in reverse order, so the column goes before the stores and services it
// was built on. Keep that order when adding one.
void BM_StreamedPieceInALongConversation(benchmark::State& state) {
    zorvi::host::CommandTable commands;
    FakeFileDialogs dialogs;
    MemoryKeyValueStore storage;
    const SystemClock clock;
    UuidIdSource ids;
    DocumentStore documents(StoreServices{commands, dialogs, storage, clock, ids});
    ViewStore view(storage);
    AiSettings settings(storage, commands);
    ConversationStore agent(AgentServices{documents, view, settings, commands, nullptr});
    AssistantColumn column(documents, agent, settings, view, {}, nullptr);
    // The column fixes its own width from the view store, so this call mainly sets the height.
    column.resize(view.aiWidth(), 900);
    column.show();
    StoredConversation stored = longConversation();
    agent.restore(documents.activeId(), stored);
    // Handles the pending events of the first showing before the loop, which keeps that work out
    // of the measured time.
    QApplication::processEvents();
    for (auto _ : state) {
        // The text is not reset between iterations, so the answer keeps growing as it does in a
        // real stream.
        stored.messages.back().content += "再补充一句，";
        // Hands over the whole conversation again although 299 messages are unchanged, so the time
        // includes finding out what differs.
        agent.restore(documents.activeId(), stored);
        // repaint() paints at once, whereas update() would only schedule it and leave the painting
        // outside the iteration.
        column.repaint();
    }
    state.counters["messages"] = static_cast<double>(stored.messages.size());
}
BENCHMARK(BM_StreamedPieceInALongConversation)->Unit(benchmark::kMillisecond);

} // namespace
