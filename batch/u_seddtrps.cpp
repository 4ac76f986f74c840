/*
 * Collects the selection of invoiced transport documents to put back to issued and passes it to
 * Ripristina_ddt_fatturati, which calls back with a count for confirmation. To the selection
 * fields of the base class it adds causal and customer, looked up when the field is left and
 * picked from a list when not found. m_causale, m_mmcc and m_ssss remember the values last dealt
 * with and decide when a lookup can be skipped. Lavoro reads the fields themselves, so
 * Azzera_variabili clears fields and members together.
 */
#include "batch/u_seddtrps.h"

#include "selezioni/coppia_conto.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/ripristini/stato_ddt.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>

namespace vorn {

TFM_SEDDTRPS *FM_SEDDTRPS = nullptr;

namespace {

// One condition written twice, in xBase and in SQL form, and both are passed to Cerca_causale; a
// change to one must be made to the other. It admits TIPO B or Y with CLI_FOR C, CONTA_BL from 1
// to 5 and CONTA_DC up to 30.
const char kFiltro_ddt[] = "UPPER(TIPO) $ \"BY\" .AND. UPPER(CLI_FOR) $ \"C\" .AND. CONTA_BL>=1 .AND. CONTA_BL<=5 "
                           ".AND. CONTA_DC<=30";
const char kFiltro_ddt_sql[] = "(UPPER(TIPO) IN ('B','Y')) AND (UPPER(CLI_FOR) IN ('C')) AND CONTA_BL>=1 AND "
                               "CONTA_BL<=5 AND CONTA_DC<=30";

int Intero_edit(const ui::AlignEdit *e)
{
    return Stringa_in_intero(e->text().trimmed());
}

} // namespace

TFM_SEDDTRPS::TFM_SEDDTRPS(QWidget *owner)
    : Ripristino_stato_base(owner, QStringLiteral("FM_SEDDTRPS"),
                            QStringLiteral(" DDT - Ripristino stato DDT fatturati"), false),
      m_bolle(std::make_unique<Tabella>(QStringLiteral("BOLLE"))),
      m_causamag(std::make_unique<Tabella>(QStringLiteral("CAUSAMAG"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI")))
{
    Imposta_tabelle(Apertura::Condivisa, {m_bolle.get(), m_causamag.get(), m_clienti.get()});
    // The new fields take the parent of ME_DATAINI, so they sit on the page the base class built,
    // and their rows are added after those already in Campi().
    QWidget *pagina = ME_DATAINI->parentWidget();
    AE_CODCAUSA = new ui::AlignEdit(pagina, QStringLiteral("AE_CODCAUSA"));
    AE_CODCAUSA->setMaxLength(3);
    AE_MMCC = new ui::AlignEdit(pagina, QStringLiteral("AE_MMCC"));
    AE_SSSS = new ui::AlignEdit(pagina, QStringLiteral("AE_SSSS"));
    for (ui::AlignEdit *e : {AE_CODCAUSA, AE_MMCC, AE_SSSS}) {
        // No sign is accepted, and the lengths cap the values at 999 for the causal and 9999 for
        // each customer number.
        e->setNegativo(false);
        if (e != AE_CODCAUSA)
            e->setMaxLength(4);
        ui::fitToData(e);
    }
    BTR_CAUSALE = new ui::LookupButton(pagina, QStringLiteral("BTR_CAUSALE"));
    BTR_CAUSALE->setToolTip(QStringLiteral("Ricerca la causale"));
    connect(BTR_CAUSALE, &QToolButton::clicked, this, [this] { BTR_CAUSALEClick(); });
    LB_D_CAUSALE = new ui::DescLabel(pagina, QStringLiteral("LB_D_CAUSALE"));
    LB_D_CAUSALE->setMinimumWidth(ui::widthForChars(LB_D_CAUSALE, 30));
    auto *causale = new QHBoxLayout();
    for (QWidget *w : std::initializer_list<QWidget *>{AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE})
        causale->addWidget(w);
    causale->addStretch();
    Campi()->addRow(QStringLiteral("Causale"), causale);
    BTR_CLIENTE = new ui::LookupButton(pagina, QStringLiteral("BTR_CLIENTE"));
    BTR_CLIENTE->setToolTip(QStringLiteral("Ricerca il cliente"));
    connect(BTR_CLIENTE, &QToolButton::clicked, this, [this] { BTR_CLIENTEClick(); });
    LB_D_CLIENTE = new ui::DescLabel(pagina, QStringLiteral("LB_D_CLIENTE"));
    LB_D_CLIENTE->setMinimumWidth(ui::widthForChars(LB_D_CLIENTE, 30));
    auto *cliente = new QHBoxLayout();
    for (QWidget *w : std::initializer_list<QWidget *>{AE_MMCC, AE_SSSS, BTR_CLIENTE, LB_D_CLIENTE})
        cliente->addWidget(w);
    cliente->addStretch();
    Campi()->addRow(QStringLiteral("Cliente"), cliente);
    TB_CONF->setText(QStringLiteral(" F10 - Conferma il Ripristino"));
}

// Defaulted here and not in the header, where Tabella is only declared: unique_ptr needs the
// complete type to delete it.
TFM_SEDDTRPS::~TFM_SEDDTRPS() = default;

void TFM_SEDDTRPS::Azzera_variabili()
{
    // Filling fields and moving the focus can lead to exitEdit, which the flag keeps quiet.
    // Restoring the earlier value lets resets nest.
    const bool prima = m_azzeramento;
    m_azzeramento = true;
    Ripristino_stato_base::Azzera_variabili();
    // The bar is shown only while the documents are written.
    ProgressBar->hide();
    // Until the constructor has made the added fields there is nothing more to clear; the flag is
    // restored on this early way out too.
    if (!AE_CODCAUSA) {
        m_azzeramento = prima;
        return;
    }
    AE_CODCAUSA->clear();
    AE_MMCC->clear();
    AE_SSSS->clear();
    LB_D_CAUSALE->clear();
    LB_D_CLIENTE->clear();
    // These must go back to 0 with the fields. A 5 left in m_causale would make exitEdit take a
    // retyped 5 as already looked up and leave its description blank.
    m_causale = m_mmcc = m_ssss = 0;
    // The archive's range: numbers on the first order, dates on the fifth.
    Tabella &b = *m_bolle;
    if (b.IsOpen()) {
        try {
            b.Refresh();
            b.Unlock(0);
            b.SetOrder(1);
            // The two ends of the order give the range: with documents 12 to 480, the top proposes
            // 12 and the bottom 480. An empty archive, or a number not above 0, leaves the field
            // as the base reset it.
            b.GoTop();
            if (!b.Eof() && b.GetInteger("NUMERO") > 0)
                AE_NUMEROINI->setText(QString::number(b.GetInteger("NUMERO")));
            b.GoBottom();
            if (!b.Eof() && b.GetInteger("NUMERO") > 0)
                AE_NUMEROFIN->setText(QString::number(b.GetInteger("NUMERO")));
            // With fewer than five indexes the dates stay as the base set them.
            if (b.IndexCount() >= 5) {
                b.SetOrder(5);
                b.GoTop();
                if (!b.Eof())
                    ME_DATAINI->setDate(b.GetDate("DATA"));
                b.GoBottom();
                if (!b.Eof())
                    ME_DATAFIN->setDate(b.GetDate("DATA"));
            }
        } catch (const TableError &e) {
            // An error ends the proposal at that point but not the reset: the focus and the flag
            // are still set below.
            Mostra_errore_tabella(e);
        }
    }
    ME_DATAINI->setFocus();
    m_azzeramento = prima;
}

void TFM_SEDDTRPS::enterEdit(QWidget *w)
{
    Entrata_campo(w);
}

void TFM_SEDDTRPS::exitEdit(QWidget *w)
{
    const bool cambiato = Uscita_cambiata(w);
    if (!qobject_cast<QLineEdit *>(w) || m_azzeramento)
        return;
    // Causal and customer are examined even when their text is unchanged, because the remembered
    // values decide whether there is anything to do; other fields only after a change.
    const bool sempre = w == AE_MMCC || w == AE_SSSS || w == AE_CODCAUSA;
    if (!sempre && !cambiato)
        return;
    if (Uscita_data(w, true))
        return;
    if (w == AE_CODCAUSA) {
        const int n = Intero_edit(AE_CODCAUSA);
        if (n == m_causale)
            return;
        // A number not above 0 drops the causal without opening the list.
        if (n <= 0) {
            m_causale = 0;
            LB_D_CAUSALE->clear();
            return;
        }
        QString desc;
        // The typed number is tried first; a miss goes on to BTR_CAUSALEClick, which either fills
        // the field or empties it.
        const int r = Cerca_causale(n, desc, false, m_causamag.get(), QString::fromLatin1(kFiltro_ddt),
                                    QString::fromLatin1(kFiltro_ddt_sql));
        if (r > 0) {
            m_causale = r;
            LB_D_CAUSALE->setText(desc.trimmed());
        } else {
            BTR_CAUSALEClick();
        }
        return;
    }
    if (w == AE_MMCC) {
        const int mmcc = Intero_edit(AE_MMCC);
        if (mmcc == m_mmcc && mmcc > 0)
            return;
        // The second number belongs to the first, so a new first one clears it: from 12 and 5,
        // typing 13 leaves 13 and 0 with no description.
        m_mmcc = mmcc;
        m_ssss = 0;
        AE_SSSS->clear();
        LB_D_CLIENTE->clear();
        return;
    }
    if (w == AE_SSSS) {
        const int mmcc = Intero_edit(AE_MMCC), ssss = Intero_edit(AE_SSSS);
        // Skipped if neither number changed and the pair is complete or has no first part. So 0
        // and 0 is left alone, while 12 and 0 is looked up again at each exit.
        if (mmcc == m_mmcc && ssss == m_ssss && ((mmcc > 0 && ssss > 0) || mmcc <= 0))
            return;
        Conto_cercato c;
        c.clienti = m_clienti.get();
        c.mmcc = mmcc;
        c.ssss = ssss;
        c.tipo = QStringLiteral("C");
        if (!Conto_trovato({AE_MMCC, AE_SSSS, LB_D_CLIENTE, m_mmcc, m_ssss}, c))
            BTR_CLIENTEClick();
    }
}

void TFM_SEDDTRPS::BTR_CAUSALEClick()
{
    QString desc;
    const int r = Cerca_causale(Intero_edit(AE_CODCAUSA), desc, true, m_causamag.get(),
                                QString::fromLatin1(kFiltro_ddt), QString::fromLatin1(kFiltro_ddt_sql), 300);
    // Field, description and m_causale are set together from the result, so that exitEdit later
    // compares against what is on screen.
    m_causale = r > 0 ? r : 0;
    AE_CODCAUSA->setText(r > 0 ? QString::number(r) : QString());
    LB_D_CAUSALE->setText(r > 0 ? desc.trimmed() : QString());
    if (r <= 0)
        AE_CODCAUSA->setFocus();
}

void TFM_SEDDTRPS::BTR_CLIENTEClick()
{
    Tabella &t = *m_clienti;
    const int r = Apri_lista_clienti(t, QString(), Intero_edit(AE_MMCC), 1, Intero_edit(AE_SSSS));
    Conto_scelto({AE_MMCC, AE_SSSS, LB_D_CLIENTE, m_mmcc, m_ssss}, t, r);
}

void TFM_SEDDTRPS::Lavoro(int)
{
    Selezione scelta;
    if (!Selezione_valida(scelta))
        return;
    // Causal and customer come from the text of the fields, where toInt gives 0 for an empty one.
    const Selezione_ddt s{.numero_da = scelta.numero_da,
                          .numero_a = scelta.numero_a,
                          .data_da = scelta.data_da,
                          .data_a = scelta.data_a,
                          .causale = AE_CODCAUSA->text().trimmed().toInt(),
                          .sigla = scelta.sigla,
                          .mmcc = AE_MMCC->text().trimmed().toInt(),
                          .ssss = AE_SSSS->text().trimmed().toInt()};
    // The callback decides whether the restore goes ahead. The password is asked only after a yes,
    // and the progress bar appears only when both have passed.
    const Esito_ddt e = Ripristina_ddt_fatturati(s, Barra(), [this](int n) {
        const bool si = Conferma(QStringLiteral("ATTENZIONE !\n\nDDT FATTURATI : ") + QString::number(n) +
                                     QStringLiteral("\n\nConfermi il ripristino dello stato dei DDT alla condizione "
                                                    "\"Emesso\" ?"),
                                 QStringLiteral(" Ripristino DDT ")) &&
                        Password(QStringLiteral("ATTENZIONE !\n\nRipristino DDT "));
        ProgressBar->setVisible(si);
        return si;
    });
    ProgressBar->hide();
    // The order of the tests matters: an SQL error or an empty selection ends here, while
    // documents kept back because their invoice exists are reported even if the user declined. A
    // run not carried out, or ended by an error, gets no closing message.
    if (e.errore_sql) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + e.testo_errore);
        return;
    }
    if (e.righe == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
        return;
    }
    if (e.fatturati > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDDT con fattura esistente non ripristinati : ") +
                         QString::number(e.fatturati));
    if (!e.eseguito || e.errore)
        return;
    Mostra_messaggio(e.abbandonato ? QStringLiteral("ATTENZIONE ! Ripristino parzialmente effettuato.")
                                   : QStringLiteral("ATTENZIONE ! Ripristino terminato."));
}

} // namespace vorn
