/*
 * Catches fatal signals and, before letting each one end the process, writes two files beside the
 * program. One is a call stack naming modules, functions and source lines; the other is a text
 * dump of the signal, the registers, the memory map and the top of the stack. InstallCrashHandler
 * stores the hooks and registers OnFatalSignal on an alternate stack. OnFatalSignal names both
 * files from the program path and the stamp hook, then writes the call stack first and the dump
 * second. A failure to create either file is reported through the log hook, and the other file is
 * still attempted.
 */
#include "platform/crash/crashhandler.h"

#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ucontext.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {
namespace {

// Size of the handler's own stack. It has to be separate so that a thread whose stack has
// overflowed can still run the handler.
constexpr std::size_t kAltStackSize = 256 * 1024;
// At most this many bytes above the stack pointer are dumped. The dump also stops at the end of
// the stack's mapping.
constexpr std::size_t kStackDumpBytes = 64 * 1024;
// At most this many return addresses are collected by backtrace, and they include the handler's
// own frames.
constexpr int kMaxFrames = 128;
constexpr std::array kSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

// Copied in by InstallCrashHandler and read inside the handler. A null hook means no log lines, or
// an empty stamp.
CrashHooks g_hooks;

void Log(const std::string& line) {
    if (g_hooks.log) g_hooks.log(line);
}

std::string Hex(std::uint64_t value, int width) {
    std::array<char, 32> text{};
    // Upper-case hex zero-padded to the width. For example, Hex(0x2A, 4) gives "002A".
    std::snprintf(text.data(), text.size(), "%0*" PRIX64, width, value);
    return text.data();
}

// The names the console has always shown for these faults, so operators' reports keep
// reading the same.
std::string FaultName(int signal, int code) {
    switch (signal) {
        case SIGSEGV: return "EXCEPTION_ACCESS_VIOLATION";
        case SIGBUS: return code == BUS_ADRALN ? "EXCEPTION_DATATYPE_MISALIGNMENT"
                                               : "EXCEPTION_IN_PAGE_ERROR";
        case SIGILL: return code == ILL_PRVOPC ? "EXCEPTION_PRIV_INSTRUCTION"
                                               : "EXCEPTION_ILLEGAL_INSTRUCTION";
        case SIGTRAP: return "EXCEPTION_BREAKPOINT";
        case SIGFPE:
            switch (code) {
                case FPE_INTDIV: return "EXCEPTION_INT_DIVIDE_BY_ZERO";
                case FPE_INTOVF: return "EXCEPTION_INT_OVERFLOW";
                case FPE_FLTDIV: return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
                case FPE_FLTOVF: return "EXCEPTION_FLT_OVERFLOW";
                case FPE_FLTUND: return "EXCEPTION_FLT_UNDERFLOW";
                case FPE_FLTRES: return "EXCEPTION_FLT_INEXACT_RESULT";
                case FPE_FLTSUB: return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
                default: return "EXCEPTION_FLT_INVALID_OPERATION";
            }
        // Signals without a mapped name fall back to the C library's description.
        default: return strsignal(signal);
    }
}

std::string Demangled(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // When demangling fails (status not 0), which is the case for plain C names, the raw symbol
    // name is kept. Freeing the null result is harmless.
    std::string result = status == 0 && plain ? plain : name;
    std::free(plain);
    return result;
}

std::string BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Names the module, function and source line of code addresses in this process.
class Symbolizer {
public:
    Symbolizer() {
        m_dwfl = dwfl_begin(&m_callbacks);
        // Reports every module mapped into this process; the report is only finished when that
        // listing succeeded.
        if (m_dwfl && dwfl_linux_proc_report(m_dwfl, getpid()) == 0)
            dwfl_report_end(m_dwfl, nullptr, nullptr);
    }
    ~Symbolizer() {
        if (m_dwfl) dwfl_end(m_dwfl);
    }

    // "<module>" or "" when no module holds the address.
    std::string Module(std::uint64_t address) const {
        Dwfl_Module* module = Find(address);
        if (!module) return {};
        const char* name = dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr);
        // A module found with no name is shown as "<UNKNOWN>", which is different from the empty
        // result for no module at all.
        return name ? BaseName(name) : "<UNKNOWN>";
    }

    // ", name()+0012 byte(s), file, line 0042" as far as symbols and lines are known.
    std::string Where(std::uint64_t address) const {
        Dwfl_Module* module = Find(address);
        if (!module) return {};
        std::string text;
        GElf_Off offset = 0;
        GElf_Sym symbol{};
        if (const char* name = dwfl_module_addrinfo(module, address, &offset, &symbol, nullptr,
                                                    nullptr, nullptr)) {
            std::array<char, 16> bytes{};
            // The offset from the symbol's start is printed as a zero-padded decimal number. For
            // example, 18 bytes gives "0018".
            std::snprintf(bytes.data(), bytes.size(), "%04d", static_cast<int>(offset));
            std::string function = Demangled(name);
            // Demangled C++ names already end with their parameter list; other names get "()" so
            // that each reads as a call.
            if (function.back() != ')') function += "()";
            // At offset 0 the address is the function's first byte, so no "+offset" part is
            // written.
            text += offset ? ", " + function + "+" + bytes.data() + " byte(s)" : ", " + function + " ";
        }
        if (Dwfl_Line* line = dwfl_module_getsrc(module, address)) {
            int number = 0;
            if (const char* file = dwfl_lineinfo(line, nullptr, &number, nullptr, nullptr, nullptr)) {
                std::array<char, 16> digits{};
                std::snprintf(digits.data(), digits.size(), "%04d", number);
                text += ", " + std::string(file) + ", line " + digits.data();
            }
        }
        return text;
    }

private:
    Dwfl_Module* Find(std::uint64_t address) const {
        return m_dwfl ? dwfl_addrmodule(m_dwfl, address) : nullptr;
    }

    char* m_debugInfoPath = nullptr;
    // The callbacks find each module's ELF file and its separate debug info in the standard
    // places. The section-address callback is unused, and m_debugInfoPath is passed as the
    // debug-info search path.
    Dwfl_Callbacks m_callbacks{dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr,
                               &m_debugInfoPath};
    Dwfl* m_dwfl = nullptr;
};

std::uint64_t InstructionPointer(const ucontext_t* context) {
    // Reads the saved x86-64 instruction pointer from the signal context.
    return static_cast<std::uint64_t>(context->uc_mcontext.gregs[REG_RIP]);
}

std::uint64_t StackPointer(const ucontext_t* context) {
    return static_cast<std::uint64_t>(context->uc_mcontext.gregs[REG_RSP]);
}

unsigned CodeSegment(const ucontext_t* context) {
    // Only the low 16 bits of this saved register hold the code segment selector.
    return static_cast<unsigned>(context->uc_mcontext.gregs[REG_CSGSFS] & 0xFFFF);
}

std::string FaultReason(const std::string& program, const siginfo_t* info,
                        const ucontext_t* context, const Symbolizer& symbols) {
    // Produces the heading, as "<program> caused an: < NAME >", then the module and "CS:RIP", then
    // the function and line text.
    std::uint64_t ip = InstructionPointer(context);
    std::string module = symbols.Module(ip);
    return BaseName(program.c_str()) + " caused an: < " + FaultName(info->si_signo, info->si_code) +
           " >\nIn module: " + (module.empty() ? "<UNKNOWN>" : module) + " at: < " +
           Hex(CodeSegment(context), 4) + ":" + Hex(ip, 16) + " >\n" + symbols.Where(ip);
}

// The frames of the faulting thread, from the faulting instruction outwards; the handler's
// own frames are left out.
std::vector<std::uint64_t> FaultingFrames(const ucontext_t* context) {
    std::array<void*, kMaxFrames> frames{};
    // The backtrace is taken inside the handler, so it begins with the handler's own frames. The
    // faulting address is searched for to find where the crashed code starts.
    int count = backtrace(frames.data(), kMaxFrames);
    std::uint64_t ip = InstructionPointer(context);
    int first = 0;
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<std::uint64_t>(frames[i]) == ip) {
            first = i;
            break;
        }
    }
    std::vector<std::uint64_t> result;
    // When the faulting address isn't among the frames, it is put first so that the stack still
    // begins at the fault.
    if (first == 0) result.push_back(ip);
    for (int i = first; i < count; ++i) result.push_back(reinterpret_cast<std::uint64_t>(frames[i]));
    return result;
}

void WriteCallStack(const std::string& path, const std::string& program, const siginfo_t* info,
                    const ucontext_t* context) {
    // The call-stack file is opened before any symbols are loaded. A failure is logged with errno,
    // and the dump is still written afterwards.
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
        Log("EXCEPTION - Failed to Call Stack file '" + path + "' (error " +
            std::to_string(errno) + ")");
        return;
    }
    Symbolizer symbols;
    std::string text = FaultReason(program, info, context, symbols) + "\n" +
                       std::string(74, '-') + "\n";
    for (std::uint64_t address : FaultingFrames(context)) {
        std::string module = symbols.Module(address);
        // The listing stops at the first address that no known module holds.
        if (module.empty()) break;
        // Return addresses point after the call; look up the call itself.
        std::uint64_t call = address == InstructionPointer(context) ? address : address - 1;
        // Each line reads "CS:address, module" followed by the function and source text of the
        // call site.
        text += Hex(CodeSegment(context), 4) + ":" + Hex(address, 16) + ", " + module +
                symbols.Where(call) + "\n";
    }
    std::fputs(text.c_str(), out);
    std::fclose(out);
}

std::string ReadWholeFile(const char* path) {
    // An unreadable file yields empty text.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The mapped range [first, end) that holds address, from /proc/self/maps.
std::pair<std::uint64_t, std::uint64_t> MappedRange(const std::string& maps, std::uint64_t address) {
    std::istringstream lines(maps);
    std::string line;
    while (std::getline(lines, line)) {
        std::uint64_t first = 0, end = 0;
        // Each maps line starts with "first-end" in hex, which sscanf reads; lines that don't
        // parse are skipped. If no range holds the address, the result is {0, 0}.
        if (std::sscanf(line.c_str(), "%" SCNx64 "-%" SCNx64, &first, &end) == 2 &&
            address >= first && address < end)
            return {first, end};
    }
    return {0, 0};
}

// Reads a byte of the crashed thread's stack as it is; the stack holds the sanitizer's
// poisoned guard zones, which a dump copies like everything else.
[[gnu::no_sanitize_address]] std::uint8_t RawByte(std::uint64_t address) {
    // The volatile read makes sure each byte really is loaded from memory.
    return *reinterpret_cast<const volatile std::uint8_t*>(address);
}

std::string DumpText(const siginfo_t* info, const ucontext_t* context) {
    // The names follow glibc's x86-64 order of the saved general registers, one for each of the
    // NGREG entries.
    static constexpr std::array<const char*, NGREG> kRegisterNames{
        "R8",  "R9",  "R10", "R11", "R12", "R13",    "R14", "R15",    "RDI",
        "RSI", "RBP", "RBX", "RDX", "RAX", "RCX",    "RSP", "RIP",    "EFL",
        "CSGSFS", "ERR", "TRAPNO", "OLDMASK", "CR2"};
    std::ostringstream dump;
    dump << "signal " << info->si_signo << " (" << strsignal(info->si_signo) << "), code "
         << info->si_code << ", address 0x" << Hex(reinterpret_cast<std::uint64_t>(info->si_addr), 16)
         << ", process " << getpid() << "\n\nregisters\n";
    for (int i = 0; i < NGREG; ++i)
        dump << kRegisterNames[static_cast<std::size_t>(i)] << " 0x"
             << Hex(static_cast<std::uint64_t>(context->uc_mcontext.gregs[i]), 16) << "\n";
    std::string maps = ReadWholeFile("/proc/self/maps");
    dump << "\nmemory map\n" << maps;

    std::uint64_t sp = StackPointer(context);
    auto [first, end] = MappedRange(maps, sp);
    // The dump ends at whichever comes first, the mapping's end or 64 KiB above sp. For example,
    // sp 0x1008 with the mapping ending at 0x3000 stops at 0x3000. When no mapping holds sp,
    // nothing at or above sp is dumped.
    std::uint64_t last = end ? std::min(end, sp + kStackDumpBytes) : sp;
    dump << "\nstack from 0x" << Hex(sp, 16) << "\n";
    // Lines start at 16-byte boundaries. With sp 0x1008, the first line starts at 0x1000 and the
    // loop stays inside the mapping.
    for (std::uint64_t at = sp & ~std::uint64_t{15}; at >= first && at < last; at += 16) {
        dump << Hex(at, 16) << " ";
        for (std::uint64_t i = 0; i < 16 && at + i < last; ++i)
            dump << " " << Hex(RawByte(at + i), 2);
        dump << "\n";
    }
    return dump.str();
}

void WriteDump(const std::string& path, const siginfo_t* info, const ucontext_t* context) {
    // The dump is written through a plain descriptor with 0644 permissions; an existing file of
    // that name is truncated.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log("EXCEPTION - Failed to create dump file '" + path + "' (error " +
            std::to_string(errno) + ")");
        return;
    }
    std::string text = DumpText(info, context);
    std::size_t done = 0;
    // write may store only part of the text, so the loop resumes from where it stopped. A zero or
    // failed write ends the loop, and the shortfall is then logged as a failure.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    Log(done == text.size()
            ? "EXCEPTION - Saved dump file to '" + path + "'"
            : "EXCEPTION - Failed to save dump file to '" + path + "' (error " +
                  std::to_string(errno) + ")");
    ::close(fd);
}

std::string ProgramPath() {
    std::array<char, 4096> path{};
    // readlink does not add a terminator. One byte is left spare, and the length returned sizes
    // the string. If the link can't be read, a fixed name is used instead.
    ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), static_cast<std::size_t>(n)) : "korvix";
}

void OnFatalSignal(int signal, siginfo_t* info, void* rawContext) {
    const auto* context = static_cast<const ucontext_t*>(rawContext);
    std::string program = ProgramPath();
    // Both files share this prefix: the program path, a blank and the stamp. The call-stack file
    // adds "CallStack.txt" and the dump adds ".mdmp".
    std::string base = program + " " + (g_hooks.fileStamp ? g_hooks.fileStamp() : "");
    WriteCallStack(base + "CallStack.txt", program, info, context);
    WriteDump(base + ".mdmp", info, context);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

void InstallCrashHandler(CrashHooks hooks) {
    // The hooks are stored before any handler is registered, so a signal never sees them half set.
    g_hooks = hooks;
    // Static, so the alternate stack lives as long as the process. sigaltstack registers it only
    // for the calling thread.
    static std::vector<char> altStack(kAltStackSize);
    stack_t stack{};
    stack.ss_sp = altStack.data();
    stack.ss_size = altStack.size();
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_ONSTACK runs the handler on the alternate stack. SA_RESETHAND restores the default action
    // on entry, so a second fault inside the handler ends the process instead of re-entering it.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

}  // namespace platform
