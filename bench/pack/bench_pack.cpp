// Packing and unpacking one section text of the usual size, and the layers on their own.

#include "packlib/Base64.h"
#include "packlib/Gzip.h"
#include "packlib/Packing.h"
#include "packlib/RsaBlocks.h"
#include "packlib/RsaKey.h"

#include <QStringEncoder>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

// About 450 bytes of code page 1251: the person block and section 2.1 with two entries.
const std::string& sectionText() {
    // Encoded once, on first use: QStringLiteral holds UTF-16, while the packer takes bytes. In
    // windows-1251 a Cyrillic letter is one byte, so the size equals the number of characters.
    static const std::string text = [] {
        QStringEncoder encoder("windows-1251");
        const QByteArray bytes = encoder(QStringLiteral(
            "{PERSON}{[Петрова][Анна][Сергеевна][14.03.1975][Федеральная налоговая служба, главный "
            "специалист-эксперт]"
            "[Москва, ул. Новослободская, д. 12, кв. 45][федерального государственного служащего]"
            "[Отдел кадров Федеральной налоговой службы][5][][][][][][][30.04.2026][2,6.1.7601][v4]}"
            "{211}{[Земельный участок][индивидуальная][Московская обл., Истринский р-н, д. Лужки][1200,00]}"
            "{212}{[]}{213}{[Квартира][общая долевая, 1/2][Москва, ул. Новослободская, д. 12, кв. 45][54,30]}"
            "{214}{[]}{215}{[]}{216}{[]}"));
        return bytes.toStdString();
    }();
    return text;
}

const packlib::PrivateKey& key() {
    // One generated key pair serves all the benchmarks that need a key. When generation fails the
    // reason is printed and the process ends, as there is nothing to pack or unpack with.
    static const packlib::PrivateKey k = [] {
        QString error;
        auto generated = packlib::PrivateKey::generate(&error);
        if (!generated) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            std::abort();
        }
        return *generated;
    }();
    return k;
}

void BM_Pack(benchmark::State& state) {
    // Taking the key before the loop keeps its generation out of the timing.
    const auto& k = key().publicKey();
    for (auto _ : state)
        benchmark::DoNotOptimize(packlib::pack(sectionText(), k, nullptr));
    // Counts bytes of plain text, not of packed content, as BM_Unpack does too, so the two
    // throughputs can be compared.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sectionText().size()));
}
BENCHMARK(BM_Pack);

void BM_Unpack(benchmark::State& state) {
    // Packed once, outside the timed loop, with the public half of the key that unpacks it.
    const std::string content = *packlib::pack(sectionText(), key().publicKey(), nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(packlib::UnpackBarcodeText(content, key(), nullptr));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sectionText().size()));
}
BENCHMARK(BM_Unpack);

void BM_GzipMember(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(packlib::gzipMember(sectionText(), nullptr));
}
BENCHMARK(BM_GzipMember);

void BM_Gunzip(benchmark::State& state) {
    // Compressed ahead of the loop, so only decompression is timed.
    const std::string member = *packlib::gzipMember(sectionText(), nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(packlib::gunzipMember(member, nullptr));
}
BENCHMARK(BM_Gunzip);

void BM_Base64RoundTrip(benchmark::State& state) {
    // 384 is a multiple of 3, so the base64 form needs no padding: 384 / 3 x 4 = 512 characters.
    // Each iteration times encoding and decoding together.
    const std::string blocks(384, '\x5a');
    for (auto _ : state)
        benchmark::DoNotOptimize(packlib::DecodeBarcodeText(packlib::base64Encode(blocks)));
}
BENCHMARK(BM_Base64RoundTrip);

void BM_ReadPrivateKeyBlob(benchmark::State& state) {
    // The key is serialized once here; the loop times only reading it back.
    const std::string blob = key().blob();
    for (auto _ : state)
        benchmark::DoNotOptimize(packlib::PrivateKey::fromBlob(blob, QStringLiteral("bench"), nullptr));
}
BENCHMARK(BM_ReadPrivateKeyBlob);

} // namespace

BENCHMARK_MAIN();
