#pragma once
// The form side of Avanzamento: a form's status bar (or none) under the
// platform's long operations. A form makes one around the call that runs a
// loop and hands down its address.

#include "lib/interfaccia/avanzamento.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <vector>

class QProgressBar;

namespace vorn {

class Avanzamento_barra : public Avanzamento
{
public:
    explicit Avanzamento_barra(ui::StatusBar *barra);
    ~Avanzamento_barra() override;
    Avanzamento_barra(const Avanzamento_barra &) = delete;
    Avanzamento_barra &operator=(const Avanzamento_barra &) = delete;

    int pannelli() const override;
    QString testo(int pannello) const override;
    void mostra(const QString &testo, int pannello = -1) override;
    void inizia(const QString &titolo, bool clessidra) override;
    void termina() override;
    void domanda(const QString &testo) override;
    void domanda_stop(const QString &testo) override;
    bool abbandonato() override;
    void senza_abbandono() override;
    // The loop's position on the form's progress bar, when it has one.
    void progresso(int posizione, int massimo) override;
    void Imposta_progresso(QProgressBar *barra) { m_progresso = barra; }

private:
    ui::StatusBar *m_barra;
    QProgressBar *m_progresso = nullptr;
    std::vector<std::unique_ptr<ui::LongOperation>> m_operazioni;
};

} // namespace vorn
