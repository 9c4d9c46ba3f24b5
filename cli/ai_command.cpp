// zorvi-cli ai FILE.zorvi --message TEXT [options]: the assistant without a
// window. The same conversation store, loop, tools and prompt as the desktop
// run against the document; the answer streams to standard output and each
// step to standard error.

#include "cli/cli_io.hpp"
#include "cli/subcommand.hpp"
#include "host/await_result.hpp"
#include "host/commands.hpp"
#include "ui/ai/agent/agent_texts.hpp"
#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/ai_config.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/ai/providers.hpp"
#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/ai/trace/trace_entry.hpp"
#include "ui/model/project_file.hpp"
#include "ui/platform/id_source.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/platform/settings_key_value_store.hpp"
#include "ui/stores/document_io.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QEventLoop>
#include <QTimer>
#include <deque>
#include <iostream>
#include <map>
#include <unistd.h>

namespace zorvi::cli {
namespace {

namespace ai = ui::ai;

void usage(std::ostream& out) {
    out << "Usage: zorvi-cli ai FILE.zorvi --message TEXT [-o OUT.zorvi] [--provider ID]\n"
           "                   [--model M] [--base-url URL] [--thinking] [--yes]\n"
           "                   [--answer TEXT ...] [--trace]\n"
           "\n"
           "Lets the AI assistant work on a fault tree, as in the desktop's chat panel:\n"
           "its answer streams to standard output, each tool step (status and summary)\n"
           "to standard error. Provider, model and base URL default to the desktop's AI\n"
           "settings; the API key comes from the environment variable ZORVI_AI_KEY, else\n"
           "from the system keychain (zorvi-cli ai-key set PROVIDER).\n"
           "\n"
           "  -o OUT         write the changed tree to OUT instead of FILE\n"
           "  --thinking     ask the model to reason first, where it can\n"
           "  --yes          confirm deletions and clearing; otherwise they are asked on a\n"
           "                 terminal and skipped elsewhere\n"
           "  --answer TEXT  answers the assistant's questions in order (repeatable);\n"
           "                 beyond them questions are asked on a terminal, elsewhere\n"
           "                 answered \"（用户已停止）\"\n"
           "  --trace        print the assistant's trace log to standard error at the end\n"
           "\n"
           "The tree is written (atomically) only when the assistant changed it and the\n"
           "request did not fail.\n"
           "\n"
           "Exit status:\n"
           "  0  done\n"
           "  1  the request failed; the reason ends the answer\n"
           "  2  bad usage, or the file cannot be read or written\n";
}

// The optional fields keep "not given" apart from a value, so an option left out leaves the
// setting from the desktop in force. `answers` is a deque because answerPending takes one from its
// front for each question.
struct AiOptions {
    std::string file;
    std::string message;
    std::optional<std::string> out;
    std::optional<std::string> provider;
    std::optional<std::string> model;
    std::optional<std::string> baseUrl;
    bool thinking = false;
    bool yes = false;
    std::deque<std::string> answers;
    bool trace = false;
};

// Goes through the arguments once, then checks what must be there. Options and FILE may come in
// any order, and a repeated option keeps its last value, except --answer, which collects them all.
AiOptions parseArguments(const std::vector<std::string>& args) {
    AiOptions options;
    bool haveMessage = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value, so the loop does not look at it again, and a value that
        // starts with a dash is taken as it stands. Each call uses up one argument, so a branch
        // may call it only once.
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--message") {
            options.message = value();
            // Kept apart from the text so that an empty message still counts as given.
            haveMessage = true;
        } else if (arg == "-o") {
            options.out = value();
        } else if (arg == "--provider") {
            options.provider = value();
        } else if (arg == "--model") {
            options.model = value();
        } else if (arg == "--base-url") {
            options.baseUrl = value();
        } else if (arg == "--answer") {
            options.answers.push_back(value());
        } else if (arg == "--thinking") {
            options.thinking = true;
        } else if (arg == "--yes") {
            options.yes = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg.starts_with("-") && arg != "-") {
            // A single dash is not an option here; it falls through to the FILE branch.
            throw UsageError("unknown option '" + arg + "'");
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            throw UsageError("more than one FILE");
        }
    }
    if (options.file.empty()) throw UsageError("no FILE");
    if (!haveMessage) throw UsageError("no --message");
    // Checked here so that a mistyped provider ends the run as bad usage before any settings or
    // document are opened.
    if (options.provider && !ai::findPreset(*options.provider))
        throw UsageError("unknown provider '" + *options.provider + "'");
    return options;
}

// Nothing here asks for a file: every path is given.
class NoFileDialogs : public ui::FileDialogs {
public:
    QFuture<std::optional<std::string>> openFile(const std::vector<ui::FileFilter>&) override {
        return none();
    }
    QFuture<std::optional<std::string>> saveFile(const std::string&,
                                                 const ui::FileFilter&) override {
        return none();
    }
    QFuture<std::optional<std::string>> chooseFolder() override { return none(); }

private:
    // A future that is already finished and holds no path. Whoever waits on a dialog goes on at
    // once, as if nothing had been chosen.
    static QFuture<std::optional<std::string>> none() {
        return QtFuture::makeReadyFuture(std::optional<std::string>());
    }
};

// Looks at standard input only, since that is where an answer would be read. With input from a
// pipe or a file nothing is asked, even if the output is on a terminal.
bool onTerminal() {
    return isatty(STDIN_FILENO) == 1;
}

// The prompt goes to standard error so that standard output holds nothing but the assistant's
// answer. At the end of input the result is an empty line, which a confirmation takes as no.
std::string askLine(Io& io, const std::string& prompt) {
    io.err << prompt << std::flush;
    std::string line;
    std::getline(io.in, line);
    return line;
}

// Prints what changed in the conversation since the last call: new answer text
// to standard output, steps whose status or summary changed to standard error.
class ConversationPrinter {
public:
    explicit ConversationPrinter(Io& io)
        : io_(io) {}

    // Takes the whole conversation each time and works out the news from what it remembers, so it
    // may be called any number of times. The index counts the skipped messages too, so it is the
    // position in `messages`.
    void print(const std::vector<ai::ChatMessage>& messages) {
        for (std::size_t i = 0; i < messages.size(); ++i) {
            const ai::ChatMessage& message = messages[i];
            if (message.role != ai::ChatRole::Assistant) continue;
            printText(i, message.content);
            for (const ai::Step& step : message.steps) printStep(step);
        }
    }

    // Call it once after the last print: it ends an unfinished line, and adds nothing when the
    // answer already ended in a line break or nothing was printed.
    void finish() {
        if (!atLineStart_) io_.out << '\n';
        io_.out.flush();
    }

private:
    void printText(std::size_t index, const std::string& content) {
        // A message seen for the first time gets an empty entry here, so its whole text counts as
        // new, while one that is still empty returns on the next line.
        std::string& shown = shown_[index];
        if (content == shown) return;
        // Text of another message starts on a line of its own. Before the first text atLineStart_
        // is true, so no blank line leads the output.
        if (index != lastIndex_ && !atLineStart_) io_.out << '\n';
        // Growing text prints only its tail: with "Hel" shown and "Hello" now, "lo" is written.
        // Text that no longer begins with what was shown cannot be taken back from the stream, so
        // it is printed whole on a new line.
        if (content.starts_with(shown)) {
            io_.out << content.substr(shown.size());
        } else { // replaced, as by a failure
            if (!atLineStart_) io_.out << '\n';
            io_.out << content;
        }
        io_.out.flush();
        shown = content;
        lastIndex_ = index;
        // Empty content has no last character to look at, so the flag keeps its value.
        atLineStart_ = content.empty() ? atLineStart_ : content.back() == '\n';
    }

    void printStep(const ai::Step& step) {
        std::string line = "[" + std::string(ai::stepStatusName(step.status)) + "] " + step.summary;
        // The detail is left out when it would only repeat the summary.
        if (step.detail && *step.detail != step.summary) line += "（" + *step.detail + "）";
        // The finished line is compared, not the status alone, so a change of status, summary or
        // detail prints the step again, and an unchanged step stays silent however often print
        // runs.
        std::string& last = steps_[step.id];
        if (line == last) return;
        last = line;
        io_.err << line << '\n';
    }

    Io& io_;
    // The text already printed, by message index; printText takes the difference from it.
    std::map<std::size_t, std::string> shown_;
    std::map<std::string, std::string> steps_;
    // Matches no message index, so the first text counts as a change of message.
    std::size_t lastIndex_ = SIZE_MAX;
    bool atLineStart_ = true;
};

// The confirmations and choices of a run, answered as the options say.
void answerPending(ai::ConversationStore& agent, const std::string& docId, AiOptions& options,
                   Io& io) {
    // Handles one request per call, a confirmation before a choice. With neither pending it does
    // nothing, so a call that comes after the request was already answered has no effect.
    if (const auto confirm = agent.pendingConfirm(docId)) {
        bool yes = options.yes;
        if (!yes && onTerminal()) {
            const std::string line = askLine(io, "确认：" + confirm->summary + "？[y/N] ");
            // Only these three replies agree. Anything else, an empty line or the end of input
            // included, declines.
            yes = line == "y" || line == "Y" || line == "yes";
        }
        agent.resolveConfirm(docId, yes);
    } else if (const auto choice = agent.pendingChoice(docId)) {
        // Stands when no --answer is left and there is no terminal to ask on.
        std::string answer(ai::texts::kUserStoppedAnswer);
        if (!options.answers.empty()) {
            // Copied before pop_front destroys the element. Two --answer options thus serve the
            // first two questions, and the third goes to the terminal.
            answer = options.answers.front();
            options.answers.pop_front();
        } else if (onTerminal()) {
            std::string prompt = choice->question + "\n";
            for (std::size_t i = 0; i < choice->options.size(); ++i)
                prompt += "  " + std::to_string(i + 1) + ". " + choice->options[i] + "\n";
            // The numbers in the prompt are for the reader; the line typed is passed on unchanged.
            answer = askLine(io, prompt + "> ");
        }
        agent.resolveChoice(docId, answer);
    }
}

int run(const std::vector<std::string>& args, Io& io) {
    AiOptions options = parseArguments(args);

    const host::CommandTable commands = host::make_command_table();
    // The desktop's AI settings are read, never written: overrides stay in this run.
    ui::MemoryKeyValueStore storage;
    if (const auto config = ui::SettingsKeyValueStore().get(ai::aiConfigKey))
        storage.set(ai::aiConfigKey, *config);
    ai::AiSettings settings(storage, commands);
    if (options.provider) settings.setProvider(*options.provider);
    if (options.model) settings.setModel(*options.model);
    if (options.baseUrl) settings.setBaseUrl(*options.baseUrl);
    // Checked after the overrides, so --model is enough when the desktop has no model chosen.
    if (settings.model().empty())
        throw UsageError("no model: give --model or choose one in the desktop");
    // Comes after setProvider so that the key is filed under the provider this run uses. A
    // variable that is set but empty counts as not set.
    if (const char* key = std::getenv("ZORVI_AI_KEY"); key && *key)
        settings.setSessionKey(settings.provider(), key);

    NoFileDialogs dialogs;
    ui::MemoryKeyValueStore documentStorage; // no recent files or session from here
    const ui::SystemClock clock;
    ui::UuidIdSource ids;
    ui::DocumentStore documents({commands, dialogs, documentStorage, clock, ids});
    // Two failures are told apart: an empty optional means the future gave no answer, while a
    // result that is not done carries its own message.
    const auto opened = host::await_future(documents.openPath(options.file));
    if (!opened || !opened->done())
        throw InputError(input_name(options.file) + ": " +
                         (opened ? opened->message : std::string("no answer")));
    const std::string docId = documents.activeId();
    // A copy, not a reference: it is compared with the project after the run to decide whether
    // anything is written.
    const ui::Project before = documents.doc(docId)->project;

    ui::ViewStore view(documentStorage);
    ai::AssistantTrace trace(clock);
    trace.setEnabled(options.trace);
    ai::ConversationStore agent({documents, view, settings, commands, &trace});

    ConversationPrinter printer(io);
    QEventLoop loop;
    // The loop is the context object, so the connection ends when the loop is destroyed, which
    // happens before the printer and the agent that the lambda refers to.
    QObject::connect(&agent, &ai::ConversationStore::changed, &loop, [&](const std::string& id) {
        if (id != docId) return;
        printer.print(agent.conversation(docId));
        // Tested after printing, so the last text and steps are out before the loop ends.
        if (!agent.isStreaming(docId)) return loop.quit();
        // Answered from the event loop rather than inside the signal, so the store is not called
        // back while it is still emitting. Several signals may queue several calls for one
        // request; answerPending looks again each time.
        if (agent.pendingConfirm(docId) || agent.pendingChoice(docId))
            QTimer::singleShot(0, &loop, [&] { answerPending(agent, docId, options, io); });
    });
    agent.sendAgent(docId, options.message, options.thinking);
    // A request may already be over when sendAgent returns. The quit above would then have come
    // before exec, where it has no effect, and the loop would wait without end.
    if (agent.isStreaming(docId)) loop.exec();
    printer.finish();
    if (options.trace) io.err << ai::traceLogText(trace.snapshot()) << '\n';

    const std::vector<ai::ChatMessage>& messages = agent.conversation(docId);
    // A failure is known by how the last message begins. It returns before the save below, so a
    // failed request writes nothing, even if some steps had changed the tree.
    if (!messages.empty() && messages.back().content.starts_with(ai::texts::kRequestFailed))
        return exit_failed;
    const ui::Project after = documents.doc(docId)->project;
    // An unchanged tree is not written, not even to the OUT of -o.
    if (after == before) return exit_ok;
    const std::string target = options.out.value_or(options.file);
    // Tested before the target is touched, so a project that is refused leaves the existing file
    // as it was.
    if (const auto refusal = ui::checkSavable(after))
        throw InputError(input_name(target) + ": " + *refusal);
    const auto saved = host::await_future(ui::saveProjectFile(dialogs, commands, after, target));
    // The optional is empty when the save gave no answer; otherwise it holds the outcome, of which
    // SaveFailed carries the reason.
    if (!saved) throw InputError(input_name(target) + ": no answer");
    if (const auto* failure = std::get_if<ui::SaveFailed>(&*saved))
        throw InputError(input_name(target) + ": " + failure->message);
    return exit_ok;
}

} // namespace

const Subcommand ai_subcommand{"ai", "let the AI assistant edit a fault tree from a request", usage,
                               run};

} // namespace zorvi::cli
