// A report as a calculation lays it out in its report stream: the header at
// position 0, one array of rows, then blocks appended one after another. The
// header and the rows are held here and written at their places whenever the
// calculation has completed them; the header goes first as a placeholder and
// last in its final form, after routines that write into the stream's header
// have been given their say (ReadHeaderBack). A report whose header lies in
// the stream in a shorter form of the record says so with a HeaderForm.
#pragma once

#include <cstddef>
#include <vector>

#include "korvel/memory_stream.h"

namespace korvel {

// A header that lies at position 0 of the stream in a form of its own rather
// than as the record itself: its size, and the adapter that writes the
// record in that form and reads the fields the form holds back into it.
template <class HeaderRecord>
struct HeaderForm {
    std::size_t Size;
    void (*Write)(const HeaderRecord& header, MemoryStream& stream);
    // False, leaving header as it is, when the stream does not hold a whole header.
    bool (*Read)(const MemoryStream& stream, HeaderRecord& header);
};

template <class HeaderRecord, class RowRecord>
class ReportWriter {
public:
    // form: how the header lies in the stream; null: as the record itself.
    explicit ReportWriter(MemoryStream& stream, const HeaderForm<HeaderRecord>* form = nullptr)
        : stream_(stream), form_(form)
    {
    }

    HeaderRecord Header{};
    std::vector<RowRecord> Rows;

    // Replaces the header by the one at position 0 of the stream; a stream
    // that does not hold a whole header leaves it as it is.
    void ReadHeaderBack()
    {
        if (form_ != nullptr) {
            form_->Read(stream_, Header);
            return;
        }
        HeaderRecord header;
        if (stream_.ReadRecord(0, header)) Header = header;
    }
    // Clears the stream and writes the header as a placeholder.
    void Begin()
    {
        stream_.Clear();
        WriteHeader();
        end_ = form_ != nullptr ? form_->Size : sizeof Header;
    }
    void WriteHeader()
    {
        if (form_ != nullptr) form_->Write(Header, stream_);
        else stream_.WriteRecord(0, Header);
    }

    // Reserves the places of `count` rows after everything written so far.
    void StartRows(int count)
    {
        rowsStart_ = end_;
        Rows.assign(count > 0 ? static_cast<std::size_t>(count) : 0, RowRecord{});
        end_ += Rows.size() * sizeof(RowRecord);
    }
    // Writes row i at its place: the start of the rows plus i rows.
    void WriteRow(int i) { stream_.WriteRecord(RowPosition(i), Rows[static_cast<std::size_t>(i)]); }
    void WriteRows()
    {
        for (std::size_t i = 0; i < Rows.size(); ++i) WriteRow(static_cast<int>(i));
    }
    std::size_t RowPosition(int i) const { return rowsStart_ + static_cast<std::size_t>(i) * sizeof(RowRecord); }

    // Writes a block after everything written so far; returns its position.
    template <typename Block>
    std::size_t Append(const Block& block)
    {
        const std::size_t position = end_;
        stream_.WriteRecord(position, block);
        end_ += sizeof block;
        return position;
    }
    template <typename Block>
    void WriteAt(std::size_t position, const Block& block)
    {
        stream_.WriteRecord(position, block);
    }
    // Where the next appended block goes.
    std::size_t End() const { return end_; }

private:
    MemoryStream& stream_;
    const HeaderForm<HeaderRecord>* form_;
    std::size_t rowsStart_ = 0;
    std::size_t end_ = 0;
};

}  // namespace korvel
