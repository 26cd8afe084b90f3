// How the earlier edition's procedure wrappers answer: one table of result codes on top of the
// binding helper, so that a wrapper is its call text, its markers (with the presets stored in
// its outputs before they are bound) and its result code:
//
//     record.result = 0;                                    // preset
//     ProcedureCall call(statement, "{CALL p_Example(?,?)}");
//     call.In<SqlParam::U32>(record.number).Out<SqlParam::U32>(record.result);
//     return EarlierProcedure::Finish(call, EarlierProcedure::Answer::XIs1, record.result);
//
// A preset is what the caller sees when the procedure leaves the output unset and when the
// call does not run, so every output a wrapper answers with has one.
#pragma once

#include <cstdint>

#include "foundation/db/procedurecall.h"

namespace EarlierProcedure {

// The result codes; X is the output the wrapper answers with.
enum class Answer {
    XIs1,     // X equals 1 after the call, whether it ran or not
    XIs0,     // X equals 0 after the call, whether it ran or not
    Ran,      // the call ran (success or success with information)
    RanXIs1,  // the call ran and X equals 1
    RanXIs0,  // the call ran and X equals 0
};

// The answer of a call that ran (or not) and left x in its output.
bool Decide(Answer answer, bool ran, std::int64_t x);

// Runs the call to its end, so that every output has arrived, and answers by the code.
template <class T>
bool Finish(ProcedureCall& call, Answer answer, const T& x) {
    const bool ran = call.RunToEnd();
    return Decide(answer, ran, static_cast<std::int64_t>(x));
}

// The code "ran" of a call without an output to look at.
inline bool FinishRan(ProcedureCall& call) { return call.RunToEnd(); }

// The code "out X": runs the call to its end and answers X as a signed 32-bit value, whether
// the call ran or not (then X holds its preset).
template <class T>
std::int32_t FinishOut(ProcedureCall& call, const T& x) {
    call.RunToEnd();
    return static_cast<std::int32_t>(x);
}

}  // namespace EarlierProcedure
