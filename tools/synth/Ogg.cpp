/*
 * Encodes a mono buffer to Ogg Vorbis in memory, then writes the bytes to disk in one go. The
 * samples pass through three layers: libvorbis analysis turns them into blocks, the bitrate stage
 * turns blocks into packets, and libogg gathers packets into pages, which are appended to a
 * string. Headers must come first and the end-of-stream mark last, so an Encoder serves for a
 * single encode call.
 */
#include "tools/synth/Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace synth {

namespace {

// A fixed stream serial keeps the build reproducible.
constexpr int kSerial = 0x486b5374;
// How many samples are handed to the encoder at a time; libvorbis picks its own block sizes. 10000
// samples go in as 4096, 4096 and 1808.
constexpr std::size_t kBlockSamples = 4096;

// The encoder's state, released whatever way the encoding ends.
class Encoder {
public:
    // The path is used only in the error message.
    Encoder(const std::filesystem::path& path, float quality)
    {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 1, kSampleRate, quality) != 0) {
            // A constructor that throws never runs its destructor, so the one structure set up so
            // far is released by hand.
            vorbis_info_clear(&info_);
            throw std::runtime_error("cannot set up the Vorbis encoder for " + path.string());
        }
        vorbis_comment_init(&comment_);
        vorbis_comment_add_tag(&comment_, "ENCODER", "hookstone_synth");
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kSerial);
    }

    // Releases in reverse order of set-up, because the block refers to the analysis state and that
    // state to the info.
    ~Encoder()
    {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    // The C structures own memory through raw pointers, so a copy would free it twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    std::string encode(const Buffer& samples)
    {
        writeHeaders();
        for (std::size_t at = 0; at < samples.size(); at += kBlockSamples) {
            const std::size_t count = std::min(kBlockSamples, samples.size() - at);
            float** channels = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            // The encoder takes full scale as -1 to 1, so louder peaks are clipped here.
            for (std::size_t i = 0; i < count; ++i) channels[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
            drain();
        }
        // A count of zero tells libvorbis that no more input follows. It then releases the samples
        // it still holds and marks the last packet, so another drain must follow.
        vorbis_analysis_wrote(&dsp_, 0); // end of stream
        drain();
        flush();
        return std::move(bytes_);
    }

private:
    void writeHeaders()
    {
        // Vorbis requires these three packets in this order before any sound.
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The sound starts on a page of its own, as decoders expect.
        flush();
    }

    // Encodes whatever the analysis has buffered and pages it out.
    void drain()
    {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // No packet is asked for here, since the bitrate stage on the next line collects the
            // block and hands packets out afterwards.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                // Only full pages come out here; a partly filled one waits for more packets or for
                // flush.
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) append(page);
            }
        }
    }

    // Forces out pages that are not yet full. Used after the headers and at the very end, where
    // the remainder would otherwise be lost.
    void flush()
    {
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) append(page);
    }

    // The page points into memory owned by the stream, which later calls may reuse, so its bytes
    // are copied at once.
    void append(const ogg_page& page)
    {
        bytes_.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        bytes_.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    std::string bytes_;
};

} // namespace

void writeOgg(const std::filesystem::path& path, const Buffer& samples, float quality)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        throw std::runtime_error("cannot create the folder of " + path.string() + ": " + error.message());
    // Encoding finishes before the file is opened, so a failed encoder set-up leaves an existing
    // file untouched.
    const std::string bytes = Encoder(path, quality).encode(samples);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, as the stream then stays in its failed state.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace synth
