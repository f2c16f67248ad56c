#include <algorithm>
#include <cctype>

#include "program/Commands.h"
#include "standin/ProgramOutput.h"

namespace {

// Shared by render, setup and about, so their help words the option alike; list has no such option
// because its DIR argument already names the folder.
const CommandArgument PLUGINS_OPTION = {
    "--plugins DIR",
    "the folder of plug-in modules (*.flt) to load (default: the program's own folder)"};
// Listed by each entry that describes its exit codes here; validate leaves its list empty and has
// ownHelp set instead.
const CommandExit USAGE_EXIT = {EXIT_USAGE,
                                "usage error: the argument at fault is named on stderr"};
// Left out of the scene entry, the one command with exit codes here that has neither a plug-in
// folder nor a filter class among its arguments.
const CommandExit CRASH_EXIT = {EXIT_PLUGIN_CRASHED,
                                "a plug-in crashed: one line on stderr names the module, the "
                                "exception, where it happened and the call"};
// Render words this exit code itself, because an interrupted render leaves frames and a contact
// sheet behind.
const CommandExit INTERRUPT_EXIT = {EXIT_INTERRUPTED,
                                    "interrupted by Ctrl+C before it finished: stderr says so"};

// Dispatch, the usage and each command's --help: one entry per command.
const Command COMMANDS[] = {
    {"list",
     "DIR",
     "list the classes of every plug-in module (*.flt) in DIR",
     ListCommand,
     false,
     {{"DIR", "the folder whose modules are loaded as the host loads them; a module that does "
              "not load is named on stderr and skipped"}},
     {{EXIT_DONE, "at least one module was listed"},
      {EXIT_FAILED, "no module was listed"},
      USAGE_EXIT,
      CRASH_EXIT,
      INTERRUPT_EXIT}},
    {"render",
     "[SCENE.json] [--out DIR] [--plugins DIR]",
     "render a scene (the default one without SCENE.json) through its filters into PNG frames "
     "and a contact sheet",
     RenderCommand,
     false,
     {{"SCENE.json", "the scene file (docs/scene-format.md); without it, the default scene"},
      {"--out DIR", "the folder of the frames and contact-sheet.png (default: frames); the "
                    "frames' names sort in frame order: frame-p0000012.png is frame 12, "
                    "frame-n999988_-12.png frame -12"},
      PLUGINS_OPTION},
     {{EXIT_DONE, "every frame and the contact sheet are written (a filter that drew nothing, "
                  "or handed PutPixels no pixels, is named on stderr)"},
      {EXIT_FAILED, "the scene, a filter, a file or memory failed: one line on stderr says which"},
      USAGE_EXIT,
      CRASH_EXIT,
      {EXIT_INTERRUPTED, "interrupted by Ctrl+C: the frame under way is dropped, the frames "
                         "written stay with their contact sheet, and stderr says how far it got"}}},
    {"scene",
     "",
     "write the default scene, as JSON, to the standard output",
     SceneCommand,
     false,
     {},
     {{EXIT_DONE, "the scene is written"},
      {EXIT_FAILED, "the standard output cannot be written"},
      USAGE_EXIT,
      INTERRUPT_EXIT}},
    {"setup",
     "SCENE.json [--filter N] [--plugins DIR]",
     "set up a filter of the scene (the first without --filter) in its control dialog; OK "
     "stores its new settings in the scene file, Cancel leaves the file as it was",
     SetupCommand,
     false,
     {{"SCENE.json", "the scene file; after OK it is replaced whole, with only that filter's "
                     "settings changed"},
      {"--filter N", "the filter to set up, by its place in the scene's filters (default: 0, "
                     "the first)"},
      PLUGINS_OPTION},
     {{EXIT_DONE, "OK stored the new settings, or Cancel left the file as it was"},
      {EXIT_FAILED, "the scene, the filter or the dialog failed, or there is no display: one "
                    "line on stderr says which"},
      USAGE_EXIT,
      CRASH_EXIT,
      INTERRUPT_EXIT}},
    {"about",
     "[CLASS] [--plugins DIR]",
     "show the about box of a filter class (Tarnel by default)",
     AboutCommand,
     false,
     {{"CLASS", "the filter class whose about box opens (default: Tarnel)"}, PLUGINS_OPTION},
     {{EXIT_DONE, "the about box was shown; its end code is printed: 1 after OK or Enter, 0 "
                  "after Esc or the close box"},
      {EXIT_FAILED, "no such class, no display, or the box did not open: one line on stderr "
                    "says which"},
      USAGE_EXIT,
      CRASH_EXIT,
      INTERRUPT_EXIT}},
    {"validate",
     "MODULE.flt [--level 1-5] [--seed N] [--json FILE] [--junit FILE] [--host-dir DIR] "
     "[OPTIONS]",
     "check whether a plug-in module is safe for the host to load, each check in a process of "
     "its own; --list lists the checks, --help tells more",
     ValidateCommand,
     true,
     {},
     {}},
};

// Joins the two with a space only when there are arguments: "scene" stays "scene", with no
// trailing blank. Arguments must be an empty string for a command without any, not null, since its
// first character is read.
std::string NameAndArguments(const Command& command) {
    std::string line = command.name;
    if (command.arguments[0] != '\0') {
        line += std::string(" ") + command.arguments;
    }
    return line;
}

// Fills up with spaces to width but adds at least one, so a text that is as long as the column or
// longer still stands apart from what follows: "0" padded to 5 gets four spaces, a six-letter text
// gets one.
std::string Padded(std::string text, std::size_t width) {
    text.resize(std::max(width, text.size() + 1), ' ');
    return text;
}

// Counted in bytes, without the newline. It applies to the help of one command; UsageText writes
// its summaries unwrapped.
constexpr std::size_t HELP_WIDTH = 90;

// The lead, then the text's words filling lines of HELP_WIDTH, the later lines indented to
// where the text began.
std::string Wrapped(const std::string& lead, const std::string& text) {
    // Spaces as long as the lead, so a lead that Padded has filled up makes the meanings line up
    // in a column over several calls.
    const std::string indent(lead.size(), ' ');
    std::string wrapped = lead;
    std::size_t lineLength = lead.size();
    bool lineEmpty = true;
    for (std::size_t at = 0; at < text.size();) {
        // The last word has no space after it; find then gives npos, and the smaller value is the
        // end of the text.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        // The 1 is the space that would go before the word: at 85 characters a word of 4 still
        // fits, making exactly 90, and a word of 5 starts a new line. A word too long for any line
        // is not split, because an empty line takes whatever comes.
        if (!lineEmpty && lineLength + 1 + word.size() > HELP_WIDTH) {
            wrapped += "\n" + indent;
            lineLength = indent.size();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
        lineEmpty = false;
        // Steps over the space. After the last word this lies past the end of the text, which ends
        // the loop.
        at = end + 1;
    }
    return wrapped + "\n";
}

} // namespace

// Compares the whole name, case included. The words help, --help and -h are not in the table, so
// they give null like any unknown name.
const Command* FindCommand(const std::string& name) {
    for (const Command& command : COMMANDS) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

// Follows the table's order, which is also the order of UsageText.
std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const Command& command : COMMANDS) {
        names.push_back(command.name);
    }
    return names;
}

std::string UsageText() {
    std::string text = "usage: standin-host COMMAND [ARGUMENTS]\n";
    for (const Command& command : COMMANDS) {
        text += "  " + NameAndArguments(command) + "\n      " + command.summary + "\n";
    }
    // Help has no entry in the table, so its line is written by hand and has to be kept up to date
    // here.
    text += "  help [COMMAND], --help, -h\n      show this text, or with a COMMAND (or after "
            "one) its arguments, options and exit codes\n"
            "Options take their value as \"--out DIR\" or \"--out=DIR\". Run it quietly under "
            "Wine with WINEDEBUG=-all; setup and about open windows and need a display.\n";
    return text;
}

std::string CommandHelpText(const Command& command) {
    std::string summary = command.summary;
    // Table summaries start in lower case to suit the usage list; here the summary becomes a
    // sentence, with a capital and a full stop. The cast to unsigned char is needed because
    // toupper is undefined for negative values other than EOF. The summary must not be empty.
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    std::string text =
        "usage: standin-host " + NameAndArguments(command) + "\n" + Wrapped("  ", summary + ".");
    // The column is the longest name plus two spaces. For setup that is "--plugins DIR", 13
    // characters, so the width is 15 and, with the two leading spaces, the meanings start after
    // 17.
    std::size_t width = 0;
    for (const CommandArgument& argument : command.explained) {
        width = std::max(width, std::string(argument.name).size() + 2);
    }
    for (const CommandArgument& argument : command.explained) {
        text += Wrapped("  " + Padded(argument.name, width), argument.meaning);
    }
    // The note on how options take values appears only if an explained name starts with a dash, so
    // list and scene go without it.
    if (std::any_of(command.explained.begin(), command.explained.end(),
                    [](const CommandArgument& argument) { return argument.name[0] == '-'; })) {
        text += "  Options take their value as \"--name VALUE\" or \"--name=VALUE\".\n";
    }
    text += "Exit codes:\n";
    for (const CommandExit& exit : command.exits) {
        // Two spaces and a column of 5 put the meanings after 7 characters, whatever the width of
        // the argument names above.
        text += Wrapped("  " + Padded(std::to_string(exit.code), 5), exit.meaning);
    }
    // The 1 is plain text and does not come from the exit code constants, so a change to those has
    // to be repeated here.
    text += Wrapped("  ", "Whatever the command, 1 also means that its output could not be "
                          "written or that memory ran out.");
    return text;
}

// Returns the exit code so that a command can report and leave in one statement. A name missing
// from the table gets the general usage line instead of a command's own.
int UsageError(const std::string& name, const std::string& problem) {
    const Command* command = FindCommand(name);
    // Name and problem go in as arguments, never as the format, so a percent sign in what the user
    // typed is printed as it is. The joined usage string is a temporary that lives until Say
    // returns.
    Say(Channel::Err, "%s: %s\nusage: %s\n", name.c_str(), problem.c_str(),
        ("standin-host " +
         (command != nullptr ? NameAndArguments(*command) : "COMMAND [ARGUMENTS]"))
            .c_str());
    return EXIT_USAGE;
}
