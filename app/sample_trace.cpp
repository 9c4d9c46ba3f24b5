/*
 * Plays a scripted exchange into the trace, reasoning and reply arriving in pieces, with waits
 * between the steps that add up to about 2.3 seconds.
 */
#include "app/sample_trace.hpp"

#include <QEventLoop>
#include <QTimer>

namespace zorvi::app {
namespace {

// Lets `ms` pass, as they would between the steps of a real exchange.
void pause(int ms) {
    // A nested event loop instead of a sleep, so that timers and repaints go on during the wait;
    // other code can therefore run between two entries.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

void recordSampleTrace(ui::ai::AssistantTrace& trace) {
    trace.setEnabled(true);
    trace.user("帮我给泵站断水建一棵事故树：两台泵互为备用，供电只有一路。");
    pause(40);
    trace.round(0);
    pause(620);
    for (const char* piece : {"用户要的是", "“泵站断水”。两台泵冗余，", "应当是与门；\n",
                              "单路供电是共因，放在或门下。"}) {
        trace.appendReasoning(piece);
        pause(90);
    }
    for (const char* piece : {"好的，", "我先把顶事件和第一层", "搭起来。"}) {
        trace.appendReply(piece);
        pause(60);
    }
    trace.toolCall("set_top_event", R"({"label":"泵站断水","gate":"or"})");
    pause(110);
    trace.toolCall("add_child",
                   R"({"parent":"T","kind":"intermediate","label":"两台泵均失效","gate":"and"})");
    trace.usage(1843, 212, 1024);
    pause(15);
    trace.toolResult("set_top_event", true, "顶事件 T「泵站断水」，或门");
    // This refusal is what the second round's reply answers: it says the tree will be read again
    // before adding.
    trace.toolResult("add_child", false, "父节点 T 不是门，不能添加子节点");
    pause(30);
    trace.round(1);
    pause(840);
    for (const char* piece : {"父节点刚设为或门，", "重新读一遍树再加。"}) {
        trace.appendReply(piece);
        pause(70);
    }
    trace.usage(2310, 96, 1792);
    trace.info("本轮没有工具调用，请求结束");
}

} // namespace zorvi::app
