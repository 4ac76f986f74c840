#pragma once
// A job held at its first Esc poll until a file appears (another process
// meanwhile tries to post), and a lock window given up at once.

#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <chrono>
#include <thread>

namespace vorn::test {

// Holds the job at its first step (the locks taken) until the file via
// exists; pronto tells it got there.
class Avanzamento_fermo : public Avanzamento
{
public:
    Avanzamento_fermo(QString pronto, QString via) : m_pronto(std::move(pronto)), m_via(std::move(via)) {}
    int pannelli() const override { return 0; }
    QString testo(int) const override { return {}; }
    void mostra(const QString &, int) override {}
    void inizia(const QString &, bool) override {}
    void termina() override {}
    void domanda(const QString &) override {}
    bool abbandonato() override
    {
        if (!m_fermato) {
            m_fermato = true;
            QFile f(m_pronto);
            f.open(QIODevice::WriteOnly);
            f.close();
            for (int i = 0; i < 3000 && !QFileInfo::exists(m_via); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    QString m_pronto, m_via;
    bool m_fermato = false;
};

class Rinuncia_subito : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

} // namespace vorn::test
