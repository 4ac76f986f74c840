/*
 * Builds the two edits and list buttons of a name range and keeps them in step with one borrowed
 * table. A changed field goes through Uscita, which accepts an exact name or hands over to
 * BTR_CODICEClick, the same list the buttons open. Reset, check and list each refresh the table,
 * set order 1 and move its current record, so a caller cannot count on the position it had before.
 */
#include "selezioni/intervallo_nominativi.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"

namespace vorn {

Intervallo_nominativi::Intervallo_nominativi(QWidget *pagina, Tabella &tabella, Impostazioni imp, const Riga &riga,
                                             QWidget *extra)
    : m_tabella(tabella), m_imp(std::move(imp))
{
    for (bool fine : {false, true}) {
        auto *e = new ui::CodeEdit(pagina, fine ? QStringLiteral("ED_CODICEFIN") : QStringLiteral("ED_CODICEINI"),
                                   m_imp.lunghezza);
        e->setMinimumWidth(300);
        auto *b =
            new ui::LookupButton(pagina, fine ? QStringLiteral("BTR_CODICEFIN") : QStringLiteral("BTR_CODICEINI"));
        b->setToolTip(QStringLiteral("Ricerca il codice"));
        b->setFocusPolicy(Qt::NoFocus);
        // The handler holds this but is tied to the button, so the kit must live as long as its
        // buttons can be clicked.
        QObject::connect(b, &QToolButton::clicked, b, [this, fine] { BTR_CODICEClick(fine); });
        (fine ? ED_CODICEFIN : ED_CODICEINI) = e;
        (fine ? BTR_CODICEFIN : BTR_CODICEINI) = b;
        if (!fine && extra)
            riga(m_imp.da, {e, b, extra});
        else
            riga(fine ? m_imp.a : m_imp.da, {e, b});
    }
}

QString Intervallo_nominativi::Da() const
{
    return ED_CODICEINI->text().trimmed();
}

QString Intervallo_nominativi::A() const
{
    return ED_CODICEFIN->text().trimmed();
}

void Intervallo_nominativi::Azzera()
{
    Tabella &t = m_tabella;
    // On an empty table both edits end up empty, which leaves the range without bounds.
    auto nome = [&t] { return t.Eof() || t.Bof() ? QString() : t.GetTrimString("NOMINATIVO"); };
    t.Refresh();
    t.SetOrder(1);
    t.GoTop();
    ED_CODICEINI->setText(nome());
    t.GoBottom();
    ED_CODICEFIN->setText(nome());
}

bool Intervallo_nominativi::Uscita(QWidget *w, bool cambiato)
{
    if (w != ED_CODICEINI && w != ED_CODICEFIN)
        return false;
    if (!cambiato)
        return true;
    auto *e = static_cast<ui::CodeEdit *>(w);
    Tabella &t = m_tabella;
    t.Refresh();
    t.SetOrder(1);
    const QString nome = e->text().trimmed().toUpper();
    // The comparison after the seek accepts only the whole name, whatever its case. An edit left
    // empty after a change counts as not found and opens the list too.
    if (nome.isEmpty() || !t.Seek(nome.leftJustified(m_imp.lunghezza)) ||
        t.GetTrimString("NOMINATIVO").toUpper() != nome) {
        BTR_CODICEClick(w == ED_CODICEFIN);
        return true;
    }
    if (m_trovato)
        m_trovato(t);
    if (w == ED_CODICEINI && m_imp.copia_in_fine)
        ED_CODICEFIN->setText(t.GetTrimString("NOMINATIVO"));
    return true;
}

void Intervallo_nominativi::BTR_CODICEClick(bool fine)
{
    ui::CodeEdit *e = fine ? ED_CODICEFIN : ED_CODICEINI;
    Tabella &t = m_tabella;
    t.Refresh();
    t.SetOrder(1);
    if (!m_filtro.isEmpty())
        t.Query(m_filtro);
    // The soft seek opens the list near what was typed: "ROS" can land on "ROSSI". Only a text
    // past the last name starts from the top. It is switched off again because the seek in Uscita
    // relies on an exact match.
    t.SetSoftSeek(true);
    if (!t.Seek(e->text().trimmed().toUpper()) && t.Eof())
        t.GoTop();
    t.SetSoftSeek(false);
    std::vector<Colonna_lista_generica> colonne = Colonne_nominativi();
    colonne.back().larghezza = 500;
    if (m_imp.nome_e_codice) {
        colonne = {colonne.back(),
                   {.campo = QStringLiteral("CODICE"), .didascalia = QStringLiteral("Codice"), .larghezza = 60}};
        colonne[0].didascalia = m_imp.didascalia_nome;
        colonne[0].larghezza = 240;
    }
    const bool scelto =
        Apri_lista(t, {.titolo = m_imp.titolo_lista, .colonne = colonne, .filtro_seek = m_filtro}) && !t.Eof();
    // The name is read before the filter is lifted, since lifting it can move the record; a chosen
    // record is then restored by its number.
    const QString nome = scelto ? t.GetTrimString("NOMINATIVO") : QString();
    if (!m_filtro.isEmpty()) {
        const uint32_t rec = t.RecNo();
        t.Query(QString());
        if (scelto)
            t.Go(rec);
    }
    if (scelto)
        e->setText(nome);
    else
        e->clear();
    // One call serves both cases: a choice copies its name to the end, while no choice leaves nome
    // empty and so clears the end.
    if (!fine && (scelto ? m_imp.copia_in_fine : m_svuota_entrambi))
        ED_CODICEFIN->setText(nome);
    e->setFocus();
}

Selezione_agenti::Selezione_agenti(QWidget *pagina, Tabella &agenti, const Riga &riga, bool copia_in_fine,
                                   QWidget *extra, bool nome_e_codice, bool con_codice)
    : Intervallo_nominativi(pagina, agenti,
                            {.titolo_lista = QStringLiteral("Agenti"),
                             .da = con_codice ? QStringLiteral("Codice iniziale") : QStringLiteral("Agente iniziale"),
                             .a = con_codice ? QStringLiteral("Codice finale") : QStringLiteral("Agente finale"),
                             .copia_in_fine = copia_in_fine,
                             .nome_e_codice = nome_e_codice},
                            riga, extra)
{
}

} // namespace vorn
