/*
 * Times two ways of sending the same 300 generated files to a local FtpTestServer that each
 * benchmark starts for itself. Both benchmarks build the file list once, outside the timed loop,
 * in a temporary directory that stays alive until the end. The upload path runs a fresh
 * FtpUploadSequence in each iteration. The bare path sends the files through one libcurl easy
 * handle per iteration. A failed run reports its error text, stops the loop and leaves the files/s
 * counter from whatever ran.
 */
#include "bench_application.h"
#include "platform/ftp_upload.h"
#include "platform/scripted_dialogs.h"
#include "support/files.h"
#include "support/ftp_test_server.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

// 300 small files to the local test server: through the upload (one
// connection, temporary names and renames) and through a bare loop over one
// libcurl handle that sends the same files without renaming. Goal: the
// upload at most 1.5 times the bare loop.

namespace {

// Drives the file list, the success check on files_sent and both files/s counters, so all of them
// change together.
constexpr int files = 300;

// Writes 2000 'x' bytes to each of 7A_0.htm through 7A_299.htm. The returned list holds paths into
// dir, so dir must outlive every use of the list.
QList<UploadFile> local_files(const QTemporaryDir& dir) {
    QList<UploadFile> list;
    for (int i = 0; i < files; ++i) {
        const QString name = QStringLiteral("7A_%1.htm").arg(i);
        write_file_bytes(dir.filePath(name), QByteArray(2000, 'x'));
        list.append({name, dir.filePath(name), name});
    }
    return list;
}

void BM_FtpUpload(benchmark::State& state) {
    bench_application();
    FtpTestServer server({"--time-limit", "600"});
    QTemporaryDir dir;
    const QList<UploadFile> list = local_files(dir);
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        FtpUploadSequence sequence({server.address(), FtpTestServer::user, FtpTestServer::password, ""}, {}, dialogs,
                                   "Uppladdning");
        // Makes yield return false on every call.
        sequence.yield = [] { return false; };
        // Queues one Yes answer before each run, so that every run finds an answer waiting in the
        // scripted dialogs.
        dialogs.answers.push_back(Answer::Yes);
        const FtpUploadResult result = sequence.run(list);
        // Any short count, for example 299 of 300, skips the benchmark with the sequence's error
        // text and ends the iterations.
        if (result.files_sent != files) {
            state.SkipWithError(result.error.toUtf8().constData());
            break;
        }
    }
    // An iteration-invariant rate counts 300 files per iteration over the elapsed time. For
    // example, 3 iterations in 6 seconds give 150 files/s.
    state.counters["files/s"] = benchmark::Counter(files, benchmark::Counter::kIsIterationInvariantRate);
}

// Serves as the libcurl read callback: it reads up to size × count bytes from the QFile passed as
// user data. A return of 0 at end of file ends that upload.
size_t read_file(char* buffer, size_t size, size_t count, void* user) {
    return static_cast<size_t>(static_cast<QFile*>(user)->read(buffer, static_cast<qint64>(size * count)));
}

void BM_FtpBareLoop(benchmark::State& state) {
    bench_application();
    FtpTestServer server({"--time-limit", "600"});
    QTemporaryDir dir;
    const QList<UploadFile> list = local_files(dir);
    for (auto _ : state) {
        // Uses one handle per iteration, shared by all 300 transfers, so libcurl can keep its
        // connection between them.
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_USERNAME, FtpTestServer::user);
        curl_easy_setopt(curl, CURLOPT_PASSWORD, FtpTestServer::password);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, read_file);
        for (const UploadFile& file : list) {
            QFile source(file.local_path);
            source.open(QIODevice::ReadOnly);
            const QByteArray url = ("ftp://" + server.address() + "/" + file.remote_name).toUtf8();
            curl_easy_setopt(curl, CURLOPT_URL, url.constData());
            // The QFile lives on the stack until curl_easy_perform returns, which is as long as
            // libcurl reads from it.
            curl_easy_setopt(curl, CURLOPT_READDATA, &source);
            // Gives libcurl the upload size in advance.
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(source.size()));
            const CURLcode code = curl_easy_perform(curl);
            if (code != CURLE_OK) {
                state.SkipWithError(curl_easy_strerror(code));
                break;
            }
        }
        // Runs after the inner loop even when a failed transfer breaks out of it.
        curl_easy_cleanup(curl);
    }
    state.counters["files/s"] = benchmark::Counter(files, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Real time is measured because most of each run is spent waiting on the server rather than on the
// CPU. Three iterations keep the run short.
BENCHMARK(BM_FtpUpload)->Name("FtpUpload/300files")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FtpBareLoop)->Name("FtpUpload/300filesBareLibcurl")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
