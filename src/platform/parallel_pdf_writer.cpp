#include "platform/parallel_pdf_writer.h"

#include "platform/atomic_file.h"
#include "platform/qt_pdf_writer.h"

#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// The threads that write the ended documents, and the order in which their
// files are put in place. A document's number is its place in that order.
class ParallelPdfWriter::Workers {
public:
    explicit Workers(int count) : count_(count) {}

    ~Workers() {
        drop();
        {
            std::lock_guard lock(mutex_);
            shutting_down_ = true;
        }
        work_ready_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    // Hands a document over; waits while many are not yet in place.
    void submit(std::unique_ptr<PdfDrawing> drawing) {
        std::unique_lock lock(mutex_);
        if (threads_.empty())
            for (int k = 0; k < count_; ++k) threads_.emplace_back([this] { work(); });
        const int limit = 2 * count_ + 2;
        progress_.wait(lock, [&] { return next_number_ - next_to_place_ < limit || !failure_.isEmpty(); });
        waiting_.push_back({next_number_++, std::move(drawing)});
        work_ready_.notify_one();
    }

    // The failure of the first document that failed, once every document
    // before it is in place; empty when none failed.
    QString failure() const {
        std::lock_guard lock(mutex_);
        return failure_;
    }

    int placed() const {
        std::lock_guard lock(mutex_);
        return placed_;
    }

    // Waits a moment for the documents; true while one is neither in place nor failed.
    bool wait_a_moment() {
        std::unique_lock lock(mutex_);
        return !progress_.wait_for(lock, std::chrono::milliseconds(20), [this] { return settled(); });
    }

    // Waits until every document is in place or one failed; the failure.
    QString wait_until_settled() {
        std::unique_lock lock(mutex_);
        progress_.wait(lock, [this] { return settled(); });
        return failure_;
    }

    // Stops the writing: the documents being written are given up, those
    // written but not yet in place dropped, those waiting never begun.
    void drop() {
        stop_.store(true);
        std::unique_lock lock(mutex_);
        waiting_.clear();
        progress_.wait(lock, [this] { return busy_ == 0 && !placing_; });
        written_.clear();
        next_to_place_ = next_number_;
        failure_.clear();
        stop_.store(false);
    }

private:
    // A written document: its file, whole on the disk, or why it failed.
    struct Written {
        std::unique_ptr<AtomicFile> file;
        QString error;
    };
    struct Waiting {
        int number;
        std::unique_ptr<PdfDrawing> drawing;
    };

    bool settled() const { return next_to_place_ == next_number_ || !failure_.isEmpty(); }

    void work() {
        // Each thread draws with its own writer, in its own fonts.
        QtPdfWriter writer;
        std::unique_lock lock(mutex_);
        for (;;) {
            work_ready_.wait(lock, [this] { return shutting_down_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            Waiting job = std::move(waiting_.front());
            waiting_.pop_front();
            // After a failure no later file is put in place.
            if (!failure_.isEmpty()) continue;
            ++busy_;
            lock.unlock();
            Written written;
            written.file = writer.write_unplaced(*job.drawing, stop_);
            if (!written.file) written.error = writer.error_text();
            job.drawing.reset();
            const bool stopped = stop_.load();
            lock.lock();
            --busy_;
            if (!stopped) {
                written_[job.number] = std::move(written);
                put_ready_files_in_place(lock);
            }
            progress_.notify_all();
        }
    }

    // Puts the written files in place in their order, up to the first one
    // not yet written or failed. One thread at a time does it: the files
    // written meanwhile are renamed into place one after another, and their
    // folder is synced once for them all.
    void put_ready_files_in_place(std::unique_lock<std::mutex>& lock) {
        if (placing_) return;
        placing_ = true;
        while (failure_.isEmpty() && !stop_.load()) {
            std::vector<Written> ready;
            for (auto found = written_.find(next_to_place_); found != written_.end();
                 found = written_.find(next_to_place_ + int(ready.size()))) {
                ready.push_back(std::move(found->second));
                written_.erase(found);
            }
            if (ready.empty()) break;
            lock.unlock();
            QString error;
            std::vector<AtomicFile*> renamed;
            for (Written& written : ready) {
                if (!written.file) {
                    error = written.error;
                    break;
                }
                if (!written.file->rename_into_place()) {
                    error = written.file->error();
                    break;
                }
                renamed.push_back(written.file.get());
            }
            QString sync_error;
            if (!sync_folders(renamed, sync_error)) {
                error = sync_error;
                renamed.clear();
            }
            ready.clear();
            lock.lock();
            placed_ += int(renamed.size());
            next_to_place_ += int(renamed.size());
            if (!error.isEmpty()) failure_ = error;
        }
        placing_ = false;
    }

    const int count_;
    mutable std::mutex mutex_;
    std::condition_variable work_ready_;
    std::condition_variable progress_;
    std::vector<std::thread> threads_;
    std::deque<Waiting> waiting_;
    std::map<int, Written> written_;
    int next_number_ = 0;
    int next_to_place_ = 0;
    int placed_ = 0;
    int busy_ = 0;
    bool placing_ = false;
    bool shutting_down_ = false;
    QString failure_;
    std::atomic<bool> stop_{false};
};

ParallelPdfWriter::ParallelPdfWriter(int workers)
    : workers_(std::make_unique<Workers>(workers > 0 ? workers : std::max(1, QThread::idealThreadCount()))) {}

ParallelPdfWriter::~ParallelPdfWriter() { abandon_document(); }

int ParallelPdfWriter::text_width(const QString& text) const { return metrics_.text_width(current_font(), text); }

int ParallelPdfWriter::line_height() const { return metrics_.line_height(current_font()); }

int ParallelPdfWriter::documents_written() const { return workers_->placed(); }

bool ParallelPdfWriter::busy() {
    if (workers_->wait_a_moment()) return true;
    take_failure();
    return false;
}

QString ParallelPdfWriter::wait_for_ended_documents() { return workers_->wait_until_settled(); }

void ParallelPdfWriter::take_failure() {
    const QString failure = workers_->failure();
    if (!failure.isEmpty()) fail(failure);
}

void ParallelPdfWriter::open_document() {
    take_failure();
    if (failed()) return;
    // The temporary file is made at once, as the Qt writer makes it, so that
    // a file that cannot be made fails here.
    auto file = std::make_unique<AtomicFile>(file_name());
    if (!file->open()) {
        fail(file->error());
        return;
    }
    drawing_ = std::make_unique<PdfDrawing>();
    drawing_->file = std::move(file);
    drawing_->file_name = file_name();
    drawing_->title = title();
    drawing_->orientation = orientation();
}

void ParallelPdfWriter::start_page() {
    take_failure();
    if (failed()) return;
    add(PdfDrawingStep::Kind::new_page, 0, 0, 0, 0).orientation = orientation();
}

void ParallelPdfWriter::close_document(bool keep) {
    std::unique_ptr<PdfDrawing> drawing = std::move(drawing_);
    if (!keep || !drawing) return;
    take_failure();
    if (!failed()) workers_->submit(std::move(drawing));
}

void ParallelPdfWriter::drop_unfinished_documents() { workers_->drop(); }

PdfDrawingStep& ParallelPdfWriter::add(PdfDrawingStep::Kind kind, double x1, double y1, double x2, double y2) {
    PdfDrawingStep& step = drawing_->steps.emplace_back();
    step.kind = kind;
    step.x1 = x1;
    step.y1 = y1;
    step.x2 = x2;
    step.y2 = y2;
    return step;
}

PdfDrawingStep& ParallelPdfWriter::add_with_pen(PdfDrawingStep::Kind kind, double x1, double y1, double x2,
                                                double y2) {
    PdfDrawingStep& step = add(kind, x1, y1, x2, y2);
    step.line_style = pen().style;
    step.line_width = pen().width;
    return step;
}

double ParallelPdfWriter::draw_text(double left, double top, double width, double height_limit, bool centred,
                                    const QString& text) {
    PdfDrawingStep& step = add(PdfDrawingStep::Kind::text, left, top, width, height_limit);
    step.centred = centred;
    step.font = current_font();
    step.colour = text_colour();
    step.text = text;
    return metrics_.box_height(step.font, width, height_limit, text);
}

void ParallelPdfWriter::draw_rectangle(double left, double top, double right, double bottom, bool filled) {
    PdfDrawingStep& step = add_with_pen(PdfDrawingStep::Kind::rectangle, left, top, right, bottom);
    step.filled = filled;
    step.colour = fill_colour();
}

void ParallelPdfWriter::draw_line(double x1, double y1, double x2, double y2) {
    add_with_pen(PdfDrawingStep::Kind::line, x1, y1, x2, y2);
}

bool ParallelPdfWriter::read_picture(const QString& file, QImage& image) {
    const QFileInfo info(file);
    if (info.isFile() && file == picture_file_ && info.lastModified() == picture_time_ &&
        info.size() == picture_size_) {
        image = picture_;
        return true;
    }
    picture_file_.clear();
    QString error;
    if (!read_pdf_picture(file, image, error)) {
        fail(error);
        return false;
    }
    picture_file_ = file;
    picture_time_ = info.lastModified();
    picture_size_ = info.size();
    picture_ = image;
    return true;
}

void ParallelPdfWriter::draw_picture(double left, double top, double right, double bottom, const QString& file) {
    QImage picture;
    if (read_picture(file, picture))
        add(PdfDrawingStep::Kind::picture, left, top, right, bottom).picture = std::move(picture);
}

void ParallelPdfWriter::draw_link(double x, double y, const QString& text, const QString& target) {
    PdfDrawingStep& step = add(PdfDrawingStep::Kind::link, x, y, 0, 0);
    step.font = current_font();
    step.colour = text_colour();
    step.text = text;
    step.target = target;
}
