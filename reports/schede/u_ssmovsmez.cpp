/*
 * Shows and prints the vehicle cards on top of Scheda_voci, which gets its titles, table names and
 * vehicle descriptor from the constructor. A Selezione_articoli in vehicle mode supplies the code
 * range, filters and order, and a frame field with its own lookup narrows the lines further.
 * Selezione gathers these inputs into the request, while the Selezioni_stampa methods turn them
 * into text for the print. The frame table is opened when the frame field first needs it and kept
 * for that year. A field's exit is offered to the selection first, then to the frame, then to the
 * base.
 */
#include "reports/schede/u_ssmovsmez.h"

#include "selezioni/selezione_articoli.h"

#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"

#include <QComboBox>
#include <QSpinBox>

namespace vorn {

// Null until a form is shown: formShow sets it and the destructor clears it.
TFM_SSMOVSMEZ *FM_SSMOVSMEZ = nullptr;

TFM_SSMOVSMEZ::TFM_SSMOVSMEZ(QWidget *owner)
    : Scheda_voci(
          owner,
          {.nome = QStringLiteral("FM_SSMOVSMEZ"),
           .titolo = QStringLiteral(" Movimenti - Schede Mezzi"),
           .esegui = QStringLiteral(" F10 - Visualizza"),
           .una_pagina = true},
          {.sigla = QStringLiteral("MEZ"),
           .causali = QStringLiteral("_CAUXMMX"),
           .titolo_scheda = QStringLiteral(" Schede Mezzi "),
           .modello = QStringLiteral("Movimenti - Schede Mezzi"),
           .titolo_excel = QStringLiteral("Schede Mezzi"),
           .banda_articolo = QStringLiteral("SCHEDA MEZZO"),
           .tipi_causali = QStringLiteral("FARDHKNLBMCS"),
           .descrittore = &Scheda_mezzi(),
           .titolo_selezionati = QStringLiteral("Mezzi selezionati"),
           .banda_riepilogo = QStringLiteral(" Schede Mezzi"),
           .file_anno = {QStringLiteral("MOVMAG.DBF"), QStringLiteral("FORNITOR.DBF"), QStringLiteral("CLIENTI.DBF"),
                         QStringLiteral("MOVDET.DBF"), QStringLiteral("CAUSAMAG.DBF"), QStringLiteral("FATMOV.DBF"),
                         QStringLiteral("FATTURE.DBF"), QStringLiteral("BOLMOV.DBF"), QStringLiteral("BOLLE.DBF"),
                         QStringLiteral("MEZZITEL.DBF"), QStringLiteral("MEZZI.DBF")}}),
      m_telai(std::make_unique<Tabella>(QStringLiteral("MEZZITEL")))
{
    CB_ANNIPRE->setVisible(false);
    Riga(QStringLiteral("ANNO"), {dxSE_ANNO});
    // The selection places its own controls through this form's Riga, so its rows fall between the
    // year and the frame.
    m_mezzi = std::make_unique<Selezione_articoli>(
        dxTS_DATI, Voci_anno(), Fornitori_anno(),
        Selezione_articoli::Impostazioni{.mezzi = true, .ordini = 2, .titolo_ordine = QStringLiteral("Ordinamento")},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    ED_TELAIO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_TELAIO"), 20);
    ED_TELAIO->setMinimumWidth(ED_TELAIO->fontMetrics().horizontalAdvance(QString(21, QLatin1Char('W'))));
    BTR_TELAIO = Pulsante_ricerca("BTR_TELAIO", QStringLiteral("Ricerca il telaio"), [this] { BTR_TELAIOClick(); });
    Riga(QStringLiteral("Telaio"), {ED_TELAIO, BTR_TELAIO});
    // Needs m_mezzi already built, since the order combo belongs to it.
    Campi_comuni(m_mezzi->CB_TIPOORD);
    QObject::connect(m_mezzi->CB_TIPOORD, &QComboBox::currentIndexChanged, this,
                     [this] { Imposta_ordine(m_mezzi->Ordine().ordine); });
}

TFM_SSMOVSMEZ::~TFM_SSMOVSMEZ()
{
    // Another instance may have been shown since and taken the global over; in that case it stays.
    if (FM_SSMOVSMEZ == this)
        FM_SSMOVSMEZ = nullptr;
}

bool TFM_SSMOVSMEZ::formShow()
{
    FM_SSMOVSMEZ = this;
    return Scheda_voci::formShow();
}

void TFM_SSMOVSMEZ::Dopo_scelta_anno()
{
    // The combo signals only a real change of index, so a reset that leaves it where it was would
    // tell the base nothing: the order is passed on by hand.
    m_mezzi->Azzera();
    Imposta_ordine(m_mezzi->Ordine().ordine);
}

// The year's frames, for the frame's check and list.
bool TFM_SSMOVSMEZ::Apri_telai()
{
    // An open table counts only for the year it was opened for; after a change of year it is
    // looked up and opened again.
    if (m_anno_telai == Anno_tabelle_aperte() && m_telai->IsOpen())
        return true;
    const QString cartella = Cartella_anno_lista(Anno_tabelle_aperte(), {QStringLiteral("MEZZITEL.DBF")},
                                                 QStringLiteral("movimenti"), false);
    if (cartella.isEmpty() || !Apri_tabelle_anno(cartella, {m_telai.get()}))
        return false;
    // Recorded only after a successful open, so a failed try is repeated at the next call.
    m_anno_telai = Anno_tabelle_aperte();
    return true;
}

void TFM_SSMOVSMEZ::BTR_TELAIOClick()
{
    if (!Apri_telai())
        return;
    Tabella &t = *m_telai;
    t.Refresh();
    t.SetOrder(2);
    t.SetSoftSeek(true);
    // The soft seek stops at the next greater frame, so the list opens near the typed text. Past
    // the last key there is no record to stand on, and it opens from the top.
    if (!t.Seek(ED_TELAIO->text().trimmed().toUpper()) && t.Eof())
        t.GoTop();
    t.SetSoftSeek(false);
    Parametri_lista p;
    p.titolo = QStringLiteral("Telai");
    const QString chiave = QStringLiteral("UPPER(\"°\")");
    p.colonne = {{.campo = QStringLiteral("TELAIO"),
                  .didascalia = QStringLiteral("Telaio"),
                  .larghezza = 200,
                  .ordine = 2,
                  .chiave = chiave},
                 {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 250},
                 {.campo = QStringLiteral("TARGA"),
                  .didascalia = QStringLiteral("Targa"),
                  .larghezza = 100,
                  .ordine = 3,
                  .chiave = chiave},
                 {.campo = QStringLiteral("CODICE"),
                  .didascalia = QStringLiteral("Modello"),
                  .larghezza = 160,
                  .ordine = 1,
                  .chiave = chiave}};
    const bool scelto = Apri_lista(t, p);
    // The chosen frame is read from the record the list leaves current. Closing without a choice
    // empties the field, so a frame refused by Uscita_campo does not stay in it.
    ED_TELAIO->setText(scelto ? t.GetTrimString("TELAIO").toUpper() : QString());
    ED_TELAIO->setFocus();
}

void TFM_SSMOVSMEZ::Uscita_campo(QWidget *w, bool cambiato)
{
    if (m_mezzi->Uscita(w, cambiato))
        return;
    if (w == ED_TELAIO && cambiato) {
        const QString telaio = ED_TELAIO->text().trimmed().toUpper();
        // An empty frame needs no check: it is a valid input, meaning no single frame is asked
        // for.
        if (telaio.isEmpty() || !Apri_telai())
            return;
        m_telai->Refresh();
        m_telai->SetOrder(2);
        m_telai->SetSoftSeek(false);
        // A seek can stop on a longer key that begins with the typed text: "ZFA" may find
        // "ZFA123". The comparison accepts only the whole frame, otherwise the list opens.
        if (m_telai->Seek(telaio) && m_telai->GetTrimString("TELAIO").toUpper() == telaio)
            ED_TELAIO->setText(telaio);
        else
            BTR_TELAIOClick();
        return;
    }
    Scheda_voci::Uscita_campo(w, cambiato);
}

void TFM_SSMOVSMEZ::Selezione(Richiesta_scheda &r) const
{
    Selezione_comune(r);
    r.selezione = m_mezzi->Valori();
    r.telaio = ED_TELAIO->text().trimmed().toUpper();
}

QString TFM_SSMOVSMEZ::Periodo_stampa() const
{
    return Periodo_digitato();
}

QString TFM_SSMOVSMEZ::Selezioni_stampa_1() const
{
    return QStringLiteral("Da codice : ") + m_mezzi->ED_CODICEINI->text().trimmed() + QStringLiteral(" a codice : ") +
           m_mezzi->ED_CODICEFIN->text().trimmed();
}

QString TFM_SSMOVSMEZ::Selezioni_stampa_2() const
{
    return m_mezzi->Testo_filtri({QStringLiteral("ED_TIPO_PROD"), QStringLiteral("ED_STATUS"),
                                  QStringLiteral("ED_STATUSA"), QStringLiteral("ED_STATUSB"),
                                  QStringLiteral("ED_STATUSC"), QStringLiteral("ED_STATUSD")});
}

QString TFM_SSMOVSMEZ::Selezioni_stampa_3() const
{
    QString t = m_mezzi->Testo_filtri({QStringLiteral("ED_GRUPPO")});
    // The supplier is printed only with both halves of its code: 12 and 0 give no text.
    if (Stringa_in_intero(m_mezzi->AE_MMCC->text()) > 0 && Stringa_in_intero(m_mezzi->AE_SSSS->text()) > 0)
        t += QStringLiteral("Fornitore Mezzo : ") + m_mezzi->LB_D_FORNITORE->text() + QStringLiteral("  ");
    if (Stringa_in_intero(AE_COMMESSA->text()) > 0)
        t += QStringLiteral("Commessa : ") + AE_COMMESSA->text() + QStringLiteral("    ");
    return t;
}

QString TFM_SSMOVSMEZ::Selezioni_stampa_4() const
{
    return Date_e_numeri_digitati();
}

} // namespace vorn
