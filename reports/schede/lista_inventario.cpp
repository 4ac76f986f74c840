/*
 * Builds the shared parts of an inventory print: the opening XML of its layout, the page with its
 * list, and the work table behind it. Apri_inventario makes the table in the common area and opens
 * it last, once the archives are open; Pagina_inventario creates the grid and hands it to the base
 * class. The text from Testa_layout_inventario stays open inside the page header band, so it is
 * not valid XML until the caller closes the band and the report.
 */
#include "reports/schede/lista_inventario.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QVBoxLayout>

namespace vorn {

// The pipeline text is joined between the two literals and not passed through arg(), so percent
// signs in it are left alone. With the default height of 38 the last label ends at 28.5 + 4.5 =
// 33, which leaves 5 for the column headings.
QString Lista_inventario::Testa_layout_inventario(const QString &report, const QString &pipeline, const QString &lista,
                                                  double altezza)
{
    return QStringLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="%1" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
)~")
               .arg(report) +
           pipeline +
           QStringLiteral(R"~( <band kind="pageHeader" height="%2">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="150" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="150" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="150" y="0" w="90" h="7" size="12" bold="1" align="center"><text>%1</text></label>
  <label name="LBS_INTESTAZIONE" x="150" y="7" w="90" h="5" align="center"><text></text></label>
  <label name="LBS_DATAELAB" x="240" y="0" w="37" h="5" align="right"><text></text></label>
  <sysvar name="SV_PAGINA" x="240" y="5" w="37" h="5" align="right"><text>pageofpages</text></sysvar>
  <label name="LBS_INTEPER" x="150" y="13" w="127" h="4.5"><text></text></label>
  <label name="LBS_INTE1" x="0" y="19.5" w="140" h="4.5"><text></text></label>
  <label name="LBS_DEPOSITO" x="140" y="19.5" w="137" h="4.5"><text></text></label>
  <label name="LBS_INTE2" x="0" y="24" w="277" h="4.5"><text></text></label>
  <label name="LBS_INTE3" x="0" y="28.5" w="277" h="4.5"><text></text></label>
)~")
               .arg(lista)
               .arg(altezza);
}

void Lista_inventario::Pagina_inventario(const QString &g, std::vector<ui::GridColumn> c,
                                         std::vector<ui::GridBand> bande)
{
    QVBoxLayout *p = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista = std::make_unique<Lista_selezione>(p->parentWidget(), g, std::move(c), std::move(bande));
    // The grid goes into the layout before the list is moved away, because lista is null after the
    // next line.
    p->addWidget(lista->griglia, 1);
    Imposta_griglia(std::move(lista), p->parentWidget());
    resize(980, 680);
}

bool Lista_inventario::Apri_inventario(Tabella &inventario, Tracciato tracciato, const QString &file,
                                       const std::vector<Tabella *> &archivi)
{
    const QString area = Sessione_corrente().Area_comune_2;
    Tabella catalogo(QStringLiteral("TABM2"));
    // The order matters: a step that fails stops the chain, so the work table is not opened unless
    // it was created and the archives opened.
    return Crea_tabella_lavoro(inventario, tracciato(area, file)) && Apri_archivi(false, archivi, {}, catalogo, true) &&
           Apri_file_tabella(inventario, true, file, {}, area, true);
}

QString Lista_inventario::Etichetta_deposito() const
{
    // Entry 0 counts as no deposit, and so does an index of -1.
    return m_depositi && CB_DEPOSITO->currentIndex() > 0 ? QStringLiteral("Deposito : ") + CB_DEPOSITO->currentText()
                                                         : QString();
}

} // namespace vorn
