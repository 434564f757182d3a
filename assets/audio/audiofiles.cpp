// Writes WAV, OGG Vorbis and text files, each replacing its target atomically.
#include "audiofiles.h"

#include "shared/atomicfile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace audio {
namespace {

// Appends the low 16 bits of v with the low byte first, whatever the host's byte order, so 0x1234
// goes out as 34 12. Higher bits are dropped, which lets put32 build on it.
void put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// Low half first, then high half, giving four little-endian bytes: 44100 (0xAC44) becomes 44 AC 00
// 00.
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

int16_t topcm(float x) {
    double v = std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0;
    return static_cast<int16_t>(std::lround(v));
}

} // namespace

void writewav(const std::string& path, const std::vector<float>& samples, int rate) {
    auto datasize = static_cast<uint32_t>(samples.size() * 2);
    std::string s;
    s.reserve(44 + datasize);
    s += "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 bytes for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header make 36, plus the samples.
    put32(s, 36 + datasize);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1); // PCM
    put16(s, 1); // mono
    put32(s, static_cast<uint32_t>(rate));
    // Bytes per second for one channel of two-byte samples, 88200 at a rate of 44100. Frame size
    // in bytes and bits per sample follow, and all three must change together with the sample
    // format.
    put32(s, static_cast<uint32_t>(rate * 2));
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, datasize);
    for (float x : samples)
        put16(s, static_cast<uint16_t>(topcm(x)));
    replacefileatomically(path, s);
}

void writeogg(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, int rate, float quality, const std::string& title) {
    // The loop below takes its length from the left channel alone and copies just as much from the
    // right, so the lengths have to match.
    if (left.size() != right.size()) throw std::runtime_error(path + ": channel lengths differ");
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error(path + ": the Vorbis encoder refused its settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_comment_add_tag(&vc, "ARTIST", "Quillnest");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x51754E6C); // fixed serial number keeps the output reproducible
    std::string bytes;
    auto putpage = [&](const ogg_page& og) {
        bytes.append(reinterpret_cast<const char*>(og.header), static_cast<size_t>(og.header_len));
        bytes.append(reinterpret_cast<const char*>(og.body), static_cast<size_t>(og.body_len));
    };
    ogg_packet header, headercomm, headercode;
    // A Vorbis stream starts with these three packets in this order: identification, comments,
    // codebooks.
    vorbis_analysis_headerout(&vd, &vc, &header, &headercomm, &headercode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headercomm);
    ogg_stream_packetin(&os, &headercode);
    ogg_page og;
    // Flushing forces the headers out even though their pages are not full, so that the audio
    // begins on a fresh page, as the Ogg mapping of Vorbis demands.
    while (ogg_stream_flush(&os, &og) != 0)
        putpage(og);

    constexpr size_t kChunk = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min(kChunk, left.size() - pos);
        // Reporting zero samples tells the encoder the input is over, so it marks its last packet
        // as the end of the stream. With 10000 samples the passes take 4096, 4096, 1808 and then
        // 0.
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy_n(left.data() + pos, n, buffer[0]);
            std::copy_n(right.data() + pos, n, buffer[1]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            // One write can complete several blocks, and packets gather in the Ogg stream until a
            // page fills, so each level is drained before more samples go in.
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    putpage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of setup; the info struct goes last because the encoder state
    // refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    replacefileatomically(path, bytes);
}

void writetext(const std::string& path, const std::string& text) {
    replacefileatomically(path, text);
}

} // namespace audio
