/*
 * Builds the order forms' buttons and columns on the common exchange helpers and keeps their
 * causal and date fields consistent. A causal's code is its record number, so the number
 * Scegli_causale_ordine returns can go straight to Prendi_causale_ordine, which checks it again.
 * Both move the table's current record.
 */
#include "exchange/barra_ordini.h"

#include "exchange/tasti_scambi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QToolButton>

namespace vorn {

QWidget *Barra_comandi_ordini(QWidget *form, const QString &suggerimento_importa, Comandi_ordini &c,
                              const Azioni_ordini &a)
{
    // The print buttons share one action and differ in its flag. They hold copies of it, because a
    // may be a temporary that is gone before a click.
    return Barra_scambi(
        form,
        {{&c.TB_EXIT, "TB_EXIT", QStringLiteral(" Uscita"), {}, a.esci},
         {&c.TB_PULIZIA, "TB_PULIZIA", QStringLiteral(" F4 - Nuova"), QStringLiteral("F4 - Pulizia video"), a.pulizia},
         {&c.TB_CONF, "TB_CONF", QStringLiteral(" F10 - Conferma"),
          QStringLiteral("F10 - Verifica esistenza Ordini Agenti da Importare"), a.conferma},
         {&c.TB_STAORD, "TB_STAORD", QStringLiteral(" Stampa Ordine"), QStringLiteral("Esegue la stampa dell'Ordine"),
          [s = a.stampa] { s(false); }},
         {&c.TB_STATOT, "TB_STATOT", QStringLiteral(" Stampa Totale"),
          QStringLiteral("Esegue la stampa di tutti gli Ordini"), [s = a.stampa] { s(true); }},
         {&c.TB_CONFAUT, "TB_CONFAUT", QStringLiteral(" Importa"), suggerimento_importa, a.importa}});
}

ui::GridColumn Colonna_import_ordini(const char *campo, const char *titolo, int larghezza, char tipo, int banda)
{
    return Colonna_scambi(QStringLiteral("DBG_LIS"), campo, titolo, larghezza, tipo, banda);
}

void Prendi_causale_ordine(Tabella &c, int codice, int &causale, QLineEdit *campo, QLabel *etichetta)
{
    // Cleared first, so each early return below leaves code 0 and both texts empty.
    causale = 0;
    campo->clear();
    etichetta->clear();
    // With 40 records, 0, -3 and 41 all stop here. The sign is tested before the cast, which would
    // turn -3 into a huge number.
    if (codice <= 0 || uint32_t(codice) > c.RecCount())
        return;
    c.Go(uint32_t(codice));
    // The type is compared in capitals, so a stored "o" is accepted too.
    if (c.Eof() || c.IsDeleted() || c.GetTrimString("TIPO").toUpper() != u"O")
        return;
    causale = codice;
    campo->setText(QString::number(codice));
    etichetta->setText(c.GetTrimString("DESC"));
}

uint32_t Scegli_causale_ordine(Tabella &c, const QString &filtro_seek)
{
    c.SetOrder(0);
    c.GoTop();
    // The choice is read from the table's position after the list closes; a confirmed list
    // standing at the end of the table counts as no choice. The code column is computed from the
    // record number.
    const bool scelto = Apri_lista(c, {.titolo = QStringLiteral("Causali"),
                                       .colonne = {{.campo = QStringLiteral("RECORD"),
                                                    .didascalia = QStringLiteral("Codice"),
                                                    .larghezza = 70,
                                                    .calcolo = [](Tabella &t) { return QString::number(t.RecNo()); }},
                                                   {.campo = QStringLiteral("DESC"),
                                                    .didascalia = QStringLiteral("Descrizione"),
                                                    .larghezza = 300}},
                                       .filtro_seek = filtro_seek,
                                       .filtro_sql = QStringLiteral("UPPER(TIPO)='O'")}) &&
                        !c.Eof();
    return scelto ? c.RecNo() : 0;
}

void Uscita_data_ordini(ui::DateEdit *data)
{
    // The completed text is what gets checked and written back. An empty date skips the check, so
    // the field can be left blank without being held.
    const QString c = Completa_data(data->dateText());
    if (!data->isEmptyDate() && !Controllo_data(c, true, false)) {
        data->setDateText(ui::DateEdit::kEmpty);
        data->setFocus();
        return;
    }
    data->setDateText(c);
}

} // namespace vorn
