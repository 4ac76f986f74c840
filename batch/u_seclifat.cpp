/*
 * Resets or rebuilds the customers' turnover, points and dates for one year or for all of them.
 * One form class does both jobs: the flag given at construction picks the title, the panels and
 * the tooltip, and later the question and the routine that Lavoro runs. The working year is read
 * when the form is shown, because Azzera_variabili writes it into the year field.
 */
#include "batch/u_seclifat.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/ripristino_fatturato.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"

#include <QFormLayout>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vorn {

TFM_SECLIAZZFAT *FM_SECLIAZZFAT = nullptr;
TFM_SECLIAGGFAT *FM_SECLIAGGFAT = nullptr;

namespace {

Lavoro_base::Impostazioni impostazioni(bool ripristino)
{
    // The panels go with the rebuild alone, which is why the progress bar is touched below just
    // when m_ripristino is set.
    return {.nome = ripristino ? QStringLiteral("FM_SECLIAGGFAT") : QStringLiteral("FM_SECLIAZZFAT"),
            .titolo = ripristino ? QStringLiteral(" Clienti - Ripristino Fatturato / Punti / Date")
                                 : QStringLiteral(" Clienti - Azzeramento Fatturato / Punti / Date"),
            .pannelli = ripristino};
}

// The question before a run: of one year, or of every year.
QString domanda(bool ripristino, int anno)
{
    // Year 0 stands for all years and gets the stronger warning, since leaving the field empty
    // widens the run.
    if (anno > 0)
        return QStringLiteral("ATTENZIONE !\n\n") +
               (ripristino ? QStringLiteral("Ripristino") : QStringLiteral("Azzeramento")) +
               QStringLiteral(" progressivi Fatturato/Punti/Date dell'anno ") + QString::number(anno) +
               QStringLiteral("\n\nConfermi ?");
    return QStringLiteral("ATTENZIONE !\n\nSi è deciso di non selezionare l'Anno.\n\nVerranno ") +
           (ripristino ? QStringLiteral("ripristinati") : QStringLiteral("azzerati")) +
           QStringLiteral(" i progressivi dei Fatturati/Punti/Date\ndi tutti gli esercizi della ditta.\n\nConfermi ?");
}

} // namespace

Lavoro_fatturato::Lavoro_fatturato(QWidget *owner, bool ripristino)
    : Lavoro_base(owner, impostazioni(ripristino)), m_ripristino(ripristino)
{
    auto *pagina = new QWidget(this);
    auto *campi = new QFormLayout(pagina);
    AE_ANNO = new ui::AlignEdit(pagina, QStringLiteral("AE_ANNO"));
    AE_ANNO->setNumDec(0);
    AE_ANNO->setMaxLength(4);
    AE_ANNO->setNegativo(false);
    campi->addRow(QStringLiteral("Anno"), AE_ANNO);
    ui::fitToData(AE_ANNO);
    Corpo()->addWidget(pagina);
    Corpo()->addStretch();
    TB_CONF->setToolTip(ripristino ? QStringLiteral("F10 - Conferma l' aggiornamento fatturato")
                                   : QStringLiteral("F10 - Conferma l' azzeramento fatturato"));
    // The reset has no use for the years' table, so m_areedit stays null there.
    if (ripristino) {
        m_areedit = std::make_unique<Tabella>(QStringLiteral("AREEDIT"));
        Imposta_tabelle(Apertura::Condivisa, {m_areedit.get()});
    }
    resize(520, 130);
}

Lavoro_fatturato::~Lavoro_fatturato() = default;

bool Lavoro_fatturato::formShow()
{
    // The working year, read once.
    Tabella catalogo(QStringLiteral("TABM2")), ditta(QStringLiteral("DITTA"));
    // DITTA is open just long enough to read the year; if it can't be opened the form isn't shown.
    if (!Apri_archivi(false, {&ditta}, {}, catalogo, true))
        return false;
    m_anno_lavoro = Anno_lavoro_ditta(ditta);
    ditta.Close();
    return Lavoro_base::formShow();
}

void Lavoro_fatturato::Azzera_variabili()
{
    Lavoro_base::Azzera_variabili();
    // There is nothing to fill until the constructor has made the field.
    if (!AE_ANNO)
        return;
    if (m_ripristino)
        ProgressBar->setVisible(false);
    AE_ANNO->setText(m_anno_lavoro > 0 ? QString::number(m_anno_lavoro) : QString());
    AE_ANNO->setFocus();
}

void Lavoro_fatturato::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
}

void Lavoro_fatturato::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
}

void Lavoro_fatturato::Lavoro(int)
{
    bool ok = false;
    // Text that is no number leaves ok false and becomes 0: "2023" runs one year, an empty field
    // runs them all.
    int anno = AE_ANNO->text().trimmed().toInt(&ok);
    if (!ok || anno < 0)
        anno = 0;
    if (!Conferma(domanda(m_ripristino, anno), QStringLiteral(" Clienti ")))
        return;
    if (m_ripristino)
        Ripristina(anno);
    else
        Azzera(anno);
}

void Lavoro_fatturato::Azzera(int anno)
{
    const Esito_ripristino e = Azzera_fatturato_clienti(anno, Barra());
    SB_INFO->setSimpleText({});
    // An error ends the run here, told only if it came with a text.
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
        return;
    }
    // Of one year, the table not had is told as nothing found; Esc after
    // some rows went, as a partial reset.
    if (e.bloccato && anno > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    if (e.abbandonato && e.righe > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Azzeramento parzialmente effettuato."));
    if (e.bloccato || e.abbandonato)
        return;
    // With all years chosen the end is announced even for 0 rows; with one year, 0 rows means
    // nothing was found.
    Mostra_messaggio(anno == 0 || e.righe > 0
                         ? QStringLiteral("ATTENZIONE ! Azzeramento terminato.")
                         : QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
}

void Lavoro_fatturato::Ripristina(int anno)
{
    ProgressBar->setVisible(true);
    const Esito_ripristino e = Ripristina_fatturato_clienti(anno, Barra());
    if (e.errore && !e.testo_errore.isEmpty())
        Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
    // A rebuild that wrote no rows ends without the closing message.
    if (e.scritto && e.righe > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ripristino terminato."));
}

} // namespace vorn
