// The reports of the data objects: File, RawFile, Log and ByteArray.
#include "messages/message_test.h"

namespace message_test {
namespace {

// Only a function is defined here, so a case opens closed.bin only if it calls it. Opening with
// true makes the file writable and leaves it in the game's other/ folder, which the cases share.
// The row that opens 'closed.bin' for reading calls the function first for that reason: without
// the file it would report "Could not open raw file" instead of "rawfile is not writeable!".
const char kSetup[] =
    "function closedRawFile() {\n"
    "  var file = new RawFile('closed.bin', true);\n"
    "  file.close();\n"
    "  return file;\n"
    "}\n";

const MessageCase kCases[] = {
    {"File();", "FileConstructor called with less than 1 parameters"},
    {"new File('/settings.ini');", "Invalid filename: '/settings.ini'"},
    {"new File('a.ini').getKey(-1);", "Index must be greater than zero... -1"},
    {"new File('a.ini').getKey('x');", "vsFileGetKey - Argument 0, invalid integer...\n\"x\"",
     "Invalid integer."},
    {"({write: new File('a.ini').write}).write('k', 1);", "vsFileWrite called on invalid object"},
    {"var file = new File('a.ini'); file.close(); file.read('k', 0);", "file is closed!"},
    // Keys and values that would read back as other keys are refused, and change nothing.
    {"var file = new File('a.ini'); file.write('score', 5); file.write('name', 'Bob\\nscore=9');",
     "file.write() failed: a value cannot hold a line break", nullptr, kCaseFile, 1,
     "file.read('score', 0) == 5 && file.getNumKeys() == 1"},
    {"new File('a.ini').write('a\\rb', 1);",
     "file.write() failed: a key cannot hold a line break or '=', nor begin with a blank or '['"},
    {"new File('a.ini').write('score=9', 1);",
     "file.write() failed: a key cannot hold a line break or '=', nor begin with a blank or '['"},
    {"new File('a.ini').write(' score', 1);",
     "file.write() failed: a key cannot hold a line break or '=', nor begin with a blank or '['"},
    {"new File('a.ini').write('[section]', 1);",
     "file.write() failed: a key cannot hold a line break or '=', nor begin with a blank or '['"},

    {"new RawFile('missing.bin');", "Could not open raw file 'missing.bin'"},
    {"new RawFile('../../x.bin', true);", "Invalid filename: '../../x.bin'"},
    {"closedRawFile(); new RawFile('closed.bin').write(new ByteArray(1));",
     "rawfile is not writeable!"},
    {"closedRawFile().getSize();", "rawfile is closed!"},
    // A closed RawFile reports before it converts a position, and after it converts a count.
    {"closedRawFile().setPosition({});", "rawfile is closed!"},
    {"closedRawFile().getPosition();", "rawfile is closed!"},
    {"closedRawFile().read(1);", "rawfile is closed!"},
    {"closedRawFile().read({});",
     "vsRawFileRead - Argument 0, invalid integer...\n\"[object Object]\"",
     "Invalid integer (parameter is an object)"},
    {"RawFile();", "RawFileConstructor called with less than 1 parameters"},
    {"new RawFile('out.bin', {});",
     "RawFileConstructor - Argument 1, invalid boolean...\n\"[object Object]\"",
     "Invalid boolean (parameter is an object)"},
    {"new RawFile('out.bin', true).write('text');",
     "vsRawFileWrite - Argument 0, invalid ByteArray...\n\"text\"", "Invalid byte array object"},
    {"new RawFile('out.bin', true).write([1, 2]);",
     "vsRawFileWrite - Argument 0, invalid ByteArray...\n\"1,2\"", "Invalid bytearray object"},

    {"new Log('/game.log');", "Log constructor failed - invalid filename: '/game.log'"},
    {"new Log('missing/game.log');",
     "Log constructor failed - could not open file 'missing/game.log'"},
    {"Log();", "LogConstructor called with less than 1 parameters"},
    {"new Log('game.log').write();", "vsLogWrite called with less than 1 parameters"},
    {"new Log('game.log').beginBlock();", "vsLogBeginBlock called with less than 1 parameters"},

    {"new ByteArray(2)[0] = {};", "Invalid integer (parameter is an object)"},
    {"({concat: new ByteArray(1).concat}).concat();", "vsByteArrayConcat called on invalid object"},
    // Bytes count against the run's memory limit (1 GiB here, beside the interpreter's heap),
    // which refuses them before they are allocated; a length holds at most 2^31 - 1.
    {"new ByteArray(1 << 30);", "out of memory"},
    {"new ByteArray(16).length = 1 << 30;", "out of memory"},
    {"new ByteArray(1)[2147483647] = 1;",
     "ByteArray too large: a byte array holds at most 2147483647 bytes"},
    {"new ByteArray(1).slice({});",
     "vsByteArraySlice - Argument 0, invalid integer...\n\"[object Object]\"",
     "Invalid integer (parameter is an object)"},
};

// Each row gets a new ScriptRun with the setup evaluated first, so script variables never pass
// from row to row, but files in the game folder do. A failed ASSERT leaves only that row's
// ExpectMessage, and the loop goes on with the next.
TEST_F(MessageTest, DataObjects) { ExpectMessages(kCases, kSetup); }

}  // namespace
}  // namespace message_test
