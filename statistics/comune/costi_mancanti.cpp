#include "statistics/comune/costi_mancanti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/senza_zeri.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/work_grid.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

Costi_mancanti::Costi_mancanti(QWidget *pagina, QVBoxLayout *layout, Impostazioni impostazioni)
    : m_imp(std::move(impostazioni))
{
    DBG_MOD = new ui::WorkGrid(pagina, QStringLiteral("DBG_MOD"));
    const auto colonna = [](const char *nome, const char *campo, const char *titolo, int larghezza, bool modifica,
                            char tipo = 'C', int decimali = 0) {
        ui::GridColumn c;
        c.name = QString::fromLatin1(nome);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titolo);
        c.width = larghezza;
        c.readOnly = !modifica;
        c.type = tipo;
        c.decimals = decimali;
        c.headerAlignment = Qt::AlignCenter;
        if (tipo == 'N') {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            c.fieldWidth = 15;
        }
        return c;
    };
    ui::GridColumn costo = colonna("DBG_MODCOSTO", "COSTO", "Costo", 70, true, 'N', 4);
    costo.getText = [](const QVariant &v) {
        return Importo_testo(v.toDouble(), QStringLiteral("@ZE 999.999.999,9999")).trimmed();
    };
    ui::GridColumn prezzo = colonna("DBG_MODPREZZO", "PREZZO", "Prezzo", 70, false, 'N', 4);
    if (m_imp.prezzo_formattato)
        prezzo.getText = costo.getText;
    else
        prezzo.getText = [](const QVariant &v) {
            return Senza_zeri_decimali(QString::number(v.toDouble(), 'f', 4).replace(u'.', u','));
        };
    std::vector<ui::GridColumn> colonne;
    if (m_imp.tipo)
        colonne.push_back(colonna("DBG_MODTIPO", "TIPO", "T", 20, false));
    colonne.push_back(colonna("DBG_MODCODICE", "CODICE", "Codice", 150, false));
    colonne.push_back(colonna("DBG_MODDESC", "DESC", "Descrizione", 200, false));
    colonne.push_back(costo);
    colonne.push_back(prezzo);
    DBG_MOD->setColumns(std::move(colonne));
    if (!m_imp.banda.isEmpty())
        DBG_MOD->setBands({ui::GridBand{.caption = m_imp.banda}});
    DBG_MOD->removable = false;
    DBG_MOD->appendRows = false;
    DBG_MOD->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_MOD, tasto); };
    DBG_MOD->validate = [this](uint32_t recno, const QString &campo, QString &testo) {
        if (campo != u"COSTO")
            return true;
        Tabella &lista = m_imp.lista();
        lista.Go(recno);
        return m_imp.scrivi(lista, Stringa_in_numero(testo));
    };
    DBG_MOD->onKeyDown = [](QKeyEvent *e) { return e->key() == Qt::Key_Insert; };
    DBG_MOD->startColumn = [this] { return Colonna_costo(); };
    // From the cost or the price to the next row; from the code or the
    // description to the row's cost.
    DBG_MOD->nextColumn = [this](uint32_t, int c) { return c >= Colonna_costo() ? 0 : Colonna_costo(); };
    layout->addWidget(DBG_MOD);
}

bool Costi_mancanti::Domanda(const QString &testo)
{
    return Chiedi_conferma(testo, QStringLiteral(" Inserimento Costi "), 292) == Si;
}

void Costi_mancanti::Mostra()
{
    Tabella &lista = m_imp.lista();
    lista.SetOrder(1);
    lista.GoTop();
    DBG_MOD->attachTable(&lista);
    DBG_MOD->setFocus();
    DBG_MOD->goToRow(0, Colonna_costo());
}

bool Costi_mancanti::Nella_griglia(const QWidget *w) const
{
    return DBG_MOD->isVisible() && (w == DBG_MOD || DBG_MOD->isAncestorOf(w));
}

bool Costi_mancanti::Tasto_della_griglia(const QWidget *w, const QKeyEvent *e) const
{
    return Nella_griglia(w) && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
}

void Costi_mancanti::Stacca()
{
    DBG_MOD->cancelEditor();
    DBG_MOD->attachTable(nullptr);
}

} // namespace vorn
