#pragma once
// The restore family of the batch jobs: one form per running total, with
// the paired buttons " RIPRISTINA" (Tag 1: zero and rebuild) and " AZZERA"
// (Tag 2: zero only), the question of the job, the rebuild computed first
// and written in one posting bracket, and the end message.

#include "batch/lavoro_base.h"

#include <memory>
#include <vector>

namespace vorn {

struct Totale_ripristino;

class Ripristino_totali_base : public Lavoro_base
{
public:
    struct Descrizione
    {
        QString nome;           // "FM_SEORDCAGIMAR"
        QString titolo;         // window caption
        QString cosa;           // "Impegnato Articoli": the questions name it
        QString titolo_domanda; // " Impegnato Ordini "
        QString sigla;          // "Impegnato" / "Ordinato": the buttons' hints
        const Totale_ripristino &totale;
    };
    Ripristino_totali_base(QWidget *owner, const Descrizione &d);
    ~Ripristino_totali_base() override;

    // Tag 1 restores, any other zeroes.
    void Lavoro(int tag) override;

    ui::ToolButton *TB_AGGIORNA = nullptr, *TB_AZZERA = nullptr;

private:
    // The master tables, opened shared at show: the form does not show
    // without them.
    std::vector<std::unique_ptr<Tabella>> m_master;
    QString m_cosa, m_titolo_domanda;
    const Totale_ripristino &m_totale;
};

} // namespace vorn
