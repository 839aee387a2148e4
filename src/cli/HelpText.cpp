// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HelpText.h"

#include "cli/CliOptions.h"
#include "engine/CodePage.h"
#include "engine/HideCore.h"
#include "engine/SealedHide.h"
#include "engine/Version.h"

namespace velmora::cli {

// Picks the text by exact comparison of topic; any topic other than the four command names, the
// empty one included, gets the overview. The shared pieces are built on every call, so the code
// page they name is whatever systemCodePage() reports at that moment, and the help differs from
// one locale to another.
std::string helpText(const std::string& topic) {
    // Shared by the hide and extract help. Like the other option lines, the description starts at
    // column 22, so a new option line should keep that indent.
    const std::string codePageHelp =
        "  --code-page NAME    the 8-bit code page of the password and the text, such as\n"
        "                      windows-1251; default: the one of the locale, here " + systemCodePage() + "\n";
    // Ends the hide help and the overview only; the extract, capacity and info help leave it out.
    const std::string layoutsHelp =
        "What each layout protects: the plain layout hides a text from a casual look only;\n"
        "anyone who knows the layout reads the text and the password without the password.\n"
        "The sealed layout keeps the content secret under a strong password; that a picture\n"
        "carries a message stays visible to anyone who looks for the pattern.\n";
    // Used by the hide help and the overview; the extract, capacity and info help do not list -q.
    const std::string quietHelp = "  -q, --quiet         no messages for people on success; errors still show\n";
    // The limits in this text come from stepRange(), kMaxPasswordBytes and
    // kMaxSealedPasswordBytes, so changing those values changes the help with them. Adjacent
    // literals join at compile time; each + needs a std::string on one side, which codePageHelp,
    // quietHelp and layoutsHelp provide.
    if (topic == "hide")
        return "usage: velmora-cli hide PICTURE -o OUTPUT --step N [--base-color C]\n"
               "                        [--password-file FILE] [--text-file FILE] [--code-page NAME]\n"
               "                        [--raw] [--seal] [--file PATH] [-q]\n"
               "Hides a text in a BMP picture and writes the result to OUTPUT: readable for anyone who\n"
               "knows the layout, or enciphered with the password with --seal.\n"
               "PICTURE - reads the picture from standard input; -o - writes the result to\n"
               "standard output, and the note for people goes to standard error.\n"
               "  -o, --output FILE   where the picture with the message is written\n"
               "  --step N            every N-th pixel carries a byte (" + stepRange() + ")\n"
               "  --base-color C      added to every stored byte: decimal, 0x..., $... or a colour\n"
               "                      name (Black, Maroon, Green, ..., Teal, ..., MedGray); default 0\n"
               "  --password-file F   first line of F is the password (1 to " + std::to_string(kMaxPasswordBytes) + " bytes); without it\n"
               "                      the password is asked on the terminal\n"
               "  --text-file F       the message; without it, standard input. Each line is a line\n"
               "                      of the message (LF or CRLF), stored in the code page\n" +
               codePageHelp +
               "  --raw               store the text's bytes exactly, without line packing or\n"
               "                      code-page conversion\n"
               "  --seal              encipher the text with a key derived from the password (the\n"
               "                      sealed layout, readable by Velmora 1.2 and later); text and\n"
               "                      password in UTF-8, any script, the password up to " + std::to_string(kMaxSealedPasswordBytes) + " bytes\n"
               "  --file PATH         seal the file PATH, with its base name, instead of a text\n"
               "                      (implies --seal)\n" +
               quietHelp +
               "A password or text with a character the code page cannot store is refused. Any FILE\n"
               "may be -, standard input, but only one of the picture, text and password at once.\n" +
               layoutsHelp;
    // Unlike the hide help, this names no -q and carries no layout note, though a sealed picture
    // is handled here too, by detection.
    if (topic == "extract")
        return "usage: velmora-cli extract PICTURE [--password-file FILE] [--code-page NAME] [--raw]\n"
               "                           [-o NAME] [--force]\n"
               "Prints the message hidden in PICTURE, one line per line. PICTURE or FILE may be -,\n"
               "standard input (not both). A sealed picture is recognised by itself.\n"
               "  --password-file F   first line of F is the password; without it, it is asked\n" +
               codePageHelp +
               "  --raw               write the stored bytes exactly, separators included\n"
               "  -o, --output NAME   write what was found to NAME (- for standard output). A sealed\n"
               "                      file goes to NAME, or else to its stored base name, cleaned of\n"
               "                      folders, control characters and leading dots, in this folder\n"
               "  --force             replace NAME when it exists; without it an existing file is\n"
               "                      never touched\n";
    // The keys listed for --json are the ones runCapacity adds, in the same order; a key added
    // there must be added here as well.
    if (topic == "capacity")
        return "usage: velmora-cli capacity PICTURE --step N [--json]\n"
               "Prints how many message bytes (password plus text) fit PICTURE at step N.\n"
               "PICTURE may be -, standard input.\n"
               "  --json              one JSON object: file, width, height, step, message_bytes\n";
    // As in runInfo, bits_per_pixel, header, header_bytes, row_order and layout appear only when
    // the picture is a BMP. Any other picture gets just file, kind, width and height.
    if (topic == "info")
        return "usage: velmora-cli info PICTURE [--json]\n"
               "Prints the picture's kind, width, height, bits per pixel, header form and row order,\n"
               "and the layout of the message it seems to carry (plain, sealed or none), as far as\n"
               "that can be told without the password. PICTURE may be -, standard input.\n"
               "  --json              one JSON object: file, kind, width, height, and for a BMP\n"
               "                      bits_per_pixel, header, header_bytes, row_order, layout\n";
    // The overview. The exit statuses it gives are 0 on success, 1 for an OperationError and 2 for
    // bad usage.
    return "usage: velmora-cli [OPTIONS] COMMAND [OPTIONS] PICTURE\n"
           "Hides a text message in a BMP picture and reads it back. The plain layout encrypts\n"
           "nothing: the text and the password are stored readable for anyone who knows the\n"
           "layout, and the password decides only whether the message is given out. hide --seal\n"
           "enciphers the message (or a file) with the password instead.\n\n"
           "Commands:\n"
           "  hide       hide a message in a picture\n"
           "  extract    read a hidden message\n"
           "  capacity   how many bytes a picture can carry\n"
           "  info       describe a picture file\n\n"
           "  -h, --help          describe a command: velmora-cli COMMAND --help\n"
           "  --version           print the version\n" +
           quietHelp +
           "\nOptions may come before or after the command, as --name VALUE or --name=VALUE;\n"
           "-- ends the options. A file name of - is standard input (or output for -o).\n"
           "Pictures are recognised by their content, whatever their names. Exit status: 0\n"
           "done, 1 the operation failed, 2 bad usage. Passwords are never taken from the\n"
           "command line. Text and passwords are stored in the 8-bit code page of the locale,\n"
           "here " + systemCodePage() + ", unless --code-page names another.\n\n" +
           layoutsHelp;
}

// std::string(...) makes the + a string append; adding two character pointers would not compile.
std::string versionText() { return std::string("velmora-cli ") + programVersion + "\n"; }

}  // namespace velmora::cli
