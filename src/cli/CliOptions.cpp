// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOptions.h"

#include <charconv>
#include <map>
#include <string_view>

#include "cli/InputFile.h"
#include "engine/CodePage.h"
#include "engine/HideCore.h"
#include "engine/NamedColors.h"

namespace velmora::cli {

namespace {

// The transparent comparator lets find() take other string types without a copy. Help and Version
// have no entry: they come only from --help, the word help or --version.
const std::map<std::string, Command, std::less<>> kCommands = {
    {"hide", Command::Hide}, {"extract", Command::Extract}, {"capacity", Command::Capacity}, {"info", Command::Info}};

// The commands an option applies to, as bits.
enum Uses : unsigned { kHide = 1, kExtract = 2, kCapacity = 4, kInfo = 8, kAll = 15 };

// Help and Version allow every option; parseArguments returns for both before options are checked
// against the command.
unsigned useOf(Command command) {
    switch (command) {
    case Command::Hide: return kHide;
    case Command::Extract: return kExtract;
    case Command::Capacity: return kCapacity;
    case Command::Info: return kInfo;
    case Command::Help:
    case Command::Version: break;
    }
    return kAll;
}

struct OptionSpec {
    std::string_view longName;
    char shortName;  // 0: none
    bool takesValue;
    unsigned uses;
};

// Looked up by a linear search; `uses` decides which commands accept the option, checked once the
// command is known.
constexpr OptionSpec kOptions[] = {
    {"help", 'h', false, kAll},
    {"version", 0, false, kAll},
    {"quiet", 'q', false, kAll},
    {"output", 'o', true, kHide | kExtract},
    {"step", 0, true, kHide | kCapacity},
    {"base-color", 0, true, kHide},
    {"password-file", 0, true, kHide | kExtract},
    {"text-file", 0, true, kHide},
    {"seal", 0, false, kHide},
    {"file", 0, true, kHide},
    {"force", 0, false, kExtract},
    {"code-page", 0, true, kHide | kExtract},
    {"raw", 0, false, kHide | kExtract},
    {"json", 0, false, kCapacity | kInfo},
};

// One option as the command line gave it.
struct GivenOption {
    const OptionSpec* spec;
    std::string spelling;  // "--step" or "-o", for messages
    std::string value;
};

// An empty long name means a lookup by short letter, as takeShortGroup passes it; otherwise the
// long name must match exactly.
const OptionSpec* findOption(std::string_view longName, char shortName) {
    for (const OptionSpec& spec : kOptions)
        if (longName.empty() ? spec.shortName == shortName : spec.longName == longName) return &spec;
    return nullptr;
}

// The command line cut into options and the other arguments, before any meaning is given to
// them.
struct SplitArguments {
    std::vector<GivenOption> options;
    std::vector<std::string> operands;  // the command, then its picture

    // Compares long names, so -h counts as help.
    bool has(std::string_view longName) const {
        for (const GivenOption& given : options)
            if (given.spec->longName == longName) return true;
        return false;
    }
};

class Splitter {
public:
    explicit Splitter(const std::vector<std::string>& args) : args_(args) {}

    // A lone '-' is an operand, and after '--' every argument is one, even those starting with
    // '-'.
    SplitArguments split() {
        bool optionsEnded = false;
        while (next_ < args_.size()) {
            const std::string& arg = args_[next_++];
            if (optionsEnded || arg == "-" || !arg.starts_with("-")) split_.operands.push_back(arg);
            else if (arg == "--") optionsEnded = true;
            else if (arg.starts_with("--")) takeLong(arg);
            else takeShortGroup(arg);
        }
        return std::move(split_);
    }

private:
    // '--step=5' gives spelling '--step' and value '5'; '--step 5' takes the next argument as the
    // value; '--quiet=1' is refused since that option takes none.
    void takeLong(const std::string& arg) {
        const std::size_t equals = arg.find('=');
        const std::string spelling = arg.substr(0, equals);
        const OptionSpec* spec = findOption(std::string_view(spelling).substr(2), 0);
        if (!spec) throw UsageError("unknown option '" + spelling + "'");
        if (!spec->takesValue && equals != std::string::npos) throw UsageError(spelling + " takes no value");
        const std::string value =
            !spec->takesValue ? std::string() : equals != std::string::npos ? arg.substr(equals + 1) : valueOf(spelling);
        split_.options.push_back({spec, spelling, value});
    }

    // "-q", "-o FILE", "-oFILE", "-qo FILE": letters until one that takes a value, which takes
    // the rest of the argument or, when nothing is left, the next one.
    void takeShortGroup(const std::string& arg) {
        // '-qo out.bmp': q is recorded, then o finds nothing left and takes 'out.bmp' from the
        // next argument; in '-oout.bmp' it takes 'out.bmp' from the rest of the same argument.
        for (std::size_t i = 1; i < arg.size(); ++i) {
            const std::string spelling = std::string("-") + arg[i];
            const OptionSpec* spec = findOption({}, arg[i]);
            if (!spec) throw UsageError("unknown option '" + spelling + "'");
            if (!spec->takesValue) {
                split_.options.push_back({spec, spelling, {}});
                continue;
            }
            split_.options.push_back({spec, spelling, i + 1 < arg.size() ? arg.substr(i + 1) : valueOf(spelling)});
            return;
        }
    }

    // The next argument is taken as it stands, even '-' or one starting with '-', so '-o -' gives
    // the value '-'.
    const std::string& valueOf(const std::string& spelling) {
        if (next_ >= args_.size()) throw UsageError(spelling + " needs a value");
        return args_[next_++];
    }

    const std::vector<std::string>& args_;
    // Starts at 1 so the program's own name in args[0] is skipped.
    std::size_t next_ = 1;
    SplitArguments split_;
};

// The text must be consumed whole: empty text, trailing characters or a value that overflows T all
// give nullopt. from_chars takes no leading '+' or spaces.
template <typename T>
std::optional<T> parseNumber(std::string_view text, int base) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Bounds are inclusive: kMinStep and kMaxStep themselves pass.
std::int32_t parseStep(const std::string& text) {
    const auto step = parseNumber<std::int32_t>(text, 10);
    if (!step || *step < kMinStep || *step > kMaxStep)
        throw UsageError("--step must be a whole number from " + stepRange() + ", not '" + text + "'");
    return *step;
}

std::string parseCodePage(const std::string& name) {
    if (!isEightBitCodePage(name))
        throw UsageError("--code-page takes an 8-bit code page this system knows, such as windows-1251, not '" + name +
                         "'");
    return name;
}

// Options are applied in command-line order, so a repeated option overwrites the earlier value;
// values are checked here as they are applied.
void apply(const GivenOption& given, CliOptions& o) {
    const std::string_view name = given.spec->longName;
    if (name == "quiet") o.quiet = true;
    else if (name == "output") o.output = given.value;
    else if (name == "step") o.step = parseStep(given.value);
    else if (name == "base-color") o.baseColor = parseBaseColor(given.value);
    else if (name == "password-file") o.passwordFile = given.value;
    else if (name == "text-file") o.textFile = given.value;
    else if (name == "seal") o.seal = true;
    else if (name == "file") o.sealedFile = given.value;
    else if (name == "force") o.force = true;
    else if (name == "code-page") o.codePage = parseCodePage(given.value);
    else if (name == "raw") o.raw = true;
    else if (name == "json") o.json = true;
}

// One standard input cannot carry two of the picture, the text and the password.
void checkStandardInputUsers(const CliOptions& o) {
    // Each of the three counts once when it names standard input. The text counts only for hide
    // without --file, where textSource() falls back to '-' when --text-file is absent; so a hide
    // reading its picture from standard input needs --text-file or --file.
    const int users = int{isStandardStream(o.picture)} +
                      int{o.command == Command::Hide && !o.sealedFile && isStandardStream(o.textSource())} +
                      int{o.passwordFile && isStandardStream(*o.passwordFile)};
    if (users > 1)
        throw UsageError("standard input can carry only one of the picture, the text (hide reads it from there "
                         "unless --text-file is given) and the password");
}

}  // namespace

std::string stepRange() { return std::to_string(kMinStep) + " to " + std::to_string(kMaxStep); }

// Tried in order: 0x or $ hexadecimal, decimal, colour name. A prefixed text that fails as
// hexadecimal is refused without trying the names.
ColorValue parseBaseColor(const std::string& text) {
    // Decimal accepts INT32_MIN to UINT32_MAX, so both signed and unsigned 32-bit spellings pass:
    // '-1' and '4294967295' both become 0xFFFFFFFF.
    std::optional<std::uint32_t> value;
    if (text.starts_with("0x") || text.starts_with("0X")) value = parseNumber<std::uint32_t>(text.substr(2), 16);
    else if (text.starts_with("$")) value = parseNumber<std::uint32_t>(text.substr(1), 16);
    else if (auto decimal = parseNumber<std::int64_t>(text, 10); decimal && *decimal >= INT32_MIN && *decimal <= UINT32_MAX)
        value = static_cast<std::uint32_t>(*decimal);
    else if (auto named = standardColorNamed(text)) value = static_cast<std::uint32_t>(*named);
    if (!value) throw UsageError("--base-color takes a number (decimal, 0x... or $...) or a colour name, not '" + text + "'");
    return static_cast<ColorValue>(*value);
}

// Checks run in a fixed order: help, then version, then command, options, operands and their
// combinations, so '--version --help' gives help and help needs no valid command.
CliOptions parseArguments(const std::vector<std::string>& args) {
    const SplitArguments split = Splitter(args).split();
    const std::vector<std::string>& operands = split.operands;
    CliOptions o;
    if (split.has("help") || (!operands.empty() && operands[0] == "help")) {
        // "COMMAND --help" and "help COMMAND" both describe the command.
        const std::size_t topic = !operands.empty() && operands[0] == "help" ? 1 : 0;
        // 'hide --help' makes operand 0 the topic; 'help hide' makes operand 1 the topic; 'help'
        // alone leaves the topic empty for the overview.
        if (topic < operands.size()) o.helpTopic = operands[topic];
        return o;
    }
    if (split.has("version")) {
        o.command = Command::Version;
        return o;
    }
    if (operands.empty()) throw UsageError("missing command");
    const std::string& name = operands[0];
    const auto command = kCommands.find(name);
    if (command == kCommands.end()) throw UsageError("unknown command '" + name + "'");
    o.command = command->second;

    bool stepGiven = false;
    for (const GivenOption& given : split.options) {
        // Options may come before the command, so their fit is checked only here; the first unfit
        // one stops parsing.
        if ((given.spec->uses & useOf(o.command)) == 0) throw UsageError("unknown option '" + given.spelling + "' for " + name);
        apply(given, o);
        // Tracked apart because the default of 0 in o.step cannot tell a given step from a missing
        // one.
        stepGiven = stepGiven || given.spec->longName == "step";
    }
    // Operands are the command and its picture; a third is refused.
    if (operands.size() > 2) throw UsageError("unexpected argument '" + operands[2] + "'");
    // An empty picture name is refused like a missing one.
    if (operands.size() < 2 || operands[1].empty()) throw UsageError(name + " needs a PICTURE");
    o.picture = operands[1];
    if (o.command == Command::Hide && o.output.empty()) throw UsageError("hide needs -o OUTPUT");
    // --file implies the sealed layout and replaces the text, so it excludes --text-file and --raw
    // and needs a real file name.
    if (o.sealedFile) {
        if (o.textFile || o.raw) throw UsageError("--file hides a file instead of a text: it goes with neither --text-file nor --raw");
        if (o.sealedFile->empty() || isStandardStream(*o.sealedFile))
            throw UsageError("--file needs the name of a file, whose base name is stored with it");
        o.seal = true;
    }
    if ((o.command == Command::Hide || o.command == Command::Capacity) && !stepGiven)
        throw UsageError(name + " needs --step N");
    // Runs last, because it needs the picture and the final --text-file and --file settings.
    checkStandardInputUsers(o);
    return o;
}

std::string CliOptions::chosenCodePage() const { return codePage.value_or(systemCodePage()); }

}  // namespace velmora::cli
