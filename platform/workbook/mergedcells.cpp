/*
 * Finds each worksheet's merged cell areas by reading the workbook's record stream straight from
 * the compound file. ScanMergedCells first walks the globals records up to the first end record
 * and collects each worksheet's stream offset from its bound-sheet record. It then walks each
 * worksheet's records from that offset to its own end record and hands every merged-cell record to
 * ReadAreas. WalkRecords checks each record's claimed length against the stream. Any failure
 * clears all sheets, so the result holds either every worksheet's list or none, together with the
 * error text.
 */
#include "platform/workbook/mergedcells.h"

#include "platform/workbook/compoundfile.h"

namespace platform {
namespace {

constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kMergedCells = 0x00E5;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::size_t kRecordHeader = 4;
constexpr std::size_t kAreaSize = 8;
constexpr std::uint8_t kWorksheetType = 0x00;

// Little-endian: the bytes 0x34, 0x12 give 0x1234. The caller keeps at + 1 inside the span.
std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return U16(bytes, at) | std::uint32_t{U16(bytes, at + 2)} << 16;
}

// Walks the records from at; visit(type, body) answers false to stop. False when a record
// runs past the stream's end.
template <class Visit>
bool WalkRecords(std::span<const std::uint8_t> stream, std::size_t at, Visit visit,
                 std::string& error) {
    while (at + kRecordHeader <= stream.size()) {
        const std::uint16_t type = U16(stream, at);
        const std::size_t length = U16(stream, at + 2);
        // Example: with 10 bytes from at, a record claiming 8 bytes needs 12, so the walk fails
        // and the error says 6 remain.
        if (at + kRecordHeader + length > stream.size()) {
            error = "record type " + std::to_string(type) + " at " + std::to_string(at) +
                    " claims " + std::to_string(length) + " bytes, " +
                    std::to_string(stream.size() - at - kRecordHeader) + " remain";
            return false;
        }
        // A visitor's false ends the walk as a success, and so does a stream too short for another
        // header; only an overrunning record fails it.
        if (!visit(type, stream.subspan(at + kRecordHeader, length))) return true;
        at += kRecordHeader + length;
    }
    return true;
}

bool ReadAreas(std::span<const std::uint8_t> body, std::vector<CellArea>& areas,
               std::string& error) {
    if (body.size() < 2) {
        error = "a merged-cell record of " + std::to_string(body.size()) + " bytes has no count";
        return false;
    }
    const std::size_t count = U16(body, 0);
    // Example: an 18-byte body with count 2 needs 2 + 16 bytes and fits; count 3 would need 26 and
    // fails, reporting that 2 fit.
    if (2 + count * kAreaSize > body.size()) {
        error = "a merged-cell record claims " + std::to_string(count) + " areas, " +
                std::to_string((body.size() - 2) / kAreaSize) + " fit";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 2 + i * kAreaSize;
        // Each area is four 16-bit fields counted from 0, in the order first row, last row, first
        // column, last column; adding 1 gives CellArea's numbering from 1.
        areas.push_back({U16(body, at) + 1, U16(body, at + 2) + 1, U16(body, at + 4) + 1,
                         U16(body, at + 6) + 1});
    }
    return true;
}

}  // namespace

MergedCells ScanMergedCells(std::span<const std::uint8_t> file) {
    MergedCells result;
    CompoundFile document;
    std::vector<std::uint8_t> stream;
    // The stream is named Workbook, or else Book; the error is whatever the compound file reports
    // last.
    if (!document.Open(file) ||
        (!document.ReadStream("Workbook", stream) && !document.ReadStream("Book", stream))) {
        result.error = document.ErrorText();
        return result;
    }
    // The globals list each sheet with the offset of its records; the worksheets are the
    // sheets the reader counts.
    std::vector<std::size_t> offsets;
    bool read = WalkRecords(
        stream, 0,
        [&](std::uint16_t type, std::span<const std::uint8_t> body) {
            // Byte 5 of the body is the sheet type; skipping other types keeps sheets[i] lined up
            // with the i-th worksheet.
            if (type == kBoundSheet && body.size() >= 6 && body[5] == kWorksheetType)
                offsets.push_back(U32(body, 0));
            return type != kEof;
        },
        result.error);
    for (std::size_t i = 0; read && i < offsets.size(); ++i) {
        // The list is added before the offset check, and the failure path clears all lists anyway.
        std::vector<CellArea>& areas = result.sheets.emplace_back();
        if (offsets[i] >= stream.size()) {
            result.error = "sheet " + std::to_string(i + 1) + " claims offset " +
                           std::to_string(offsets[i]) + " in a stream of " +
                           std::to_string(stream.size()) + " bytes";
            read = false;
            break;
        }
        bool areasRead = true;
        read = WalkRecords(
            stream, offsets[i],
            [&](std::uint16_t type, std::span<const std::uint8_t> body) {
                // A malformed merged-cell record sets areasRead false, which stops the walk as a
                // success, so areasRead is joined in to fail the sheet.
                if (type == kMergedCells) areasRead = ReadAreas(body, areas, result.error);
                return areasRead && type != kEof;
            },
            result.error) && areasRead;
    }
    if (!read) result.sheets.clear();
    return result;
}

}  // namespace platform
