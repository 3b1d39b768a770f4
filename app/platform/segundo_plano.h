#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <functional>
#include <memory>

namespace lumetra {

// Runs `trabalho` on a thread of the global pool and gives its result as a future (co_await it
// with qcoro/qcorofuture.h), so that file work on a long journal, or reading and judging a
// chart, does not hold the window. The work must use only what it owns: copies of the lists and
// answers, its own files; never the store, whose connection belongs to the thread that opened it.
template <typename T>
QFuture<T> emSegundoPlano(std::function<T()> trabalho) {
    auto promessa = std::make_shared<QPromise<T>>();
    QFuture<T> futuro = promessa->future();
    promessa->start();
    QThreadPool::globalInstance()->start([promessa, trabalho = std::move(trabalho)] {
        promessa->addResult(trabalho());
        promessa->finish();
    });
    return futuro;
}

}  // namespace lumetra
