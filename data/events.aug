# Historical events in August, one per line, sorted by day and year.
# Each line gives month/day/year, a colon and a blank, then what happened; a
# line that begins with a colon continues the entry above it. A year written
# with a minus sign lies before the common era. Dates before 1582, and English
# dates before 1752, are in the Julian calendar, as historians usually give
# them; all later dates are Gregorian, also for countries that still kept the
# Julian calendar then (Russia before 1918, Greece before 1923).
8/1/1834: The act abolishing slavery throughout the British Empire takes effect
8/1/1914: Germany declares war on Russia
8/1/1944: The Polish Home Army rises against the Germans in Warsaw
8/1/1960: Dahomey (now Benin) becomes independent of France
8/2/-216: Hannibal destroys a Roman army at the Battle of Cannae
8/2/1100: King William II of England is killed by an arrow while hunting in
: the New Forest
8/2/1934: Hindenburg dies; Hitler makes himself head of state as Fuhrer
8/2/1990: Iraq invades Kuwait
8/3/1492: Christopher Columbus sails from Palos, Spain, on his first voyage
8/3/1914: Germany declares war on France
8/3/1958: The submarine USS Nautilus passes under the North Pole
8/3/1960: Niger becomes independent of France
8/4/1789: France's National Assembly votes to abolish feudal privileges
8/4/1914: Britain declares war on Germany
8/4/1944: Anne Frank and her family are arrested in their hiding place in
: Amsterdam
8/4/2020: A huge explosion of stored ammonium nitrate devastates the port of
: Beirut
8/5/1583: Humphrey Gilbert claims Newfoundland for England
8/5/1858: The first telegraph cable across the Atlantic is completed
8/5/1962: Nelson Mandela is arrested near Howick, South Africa
8/5/1963: Britain, the United States and the Soviet Union sign a treaty
: banning nuclear tests in the air, in space and under water
8/6/1806: Francis II lays down the crown; the Holy Roman Empire ends
8/6/1825: Bolivia declares its independence
8/6/1926: Gertrude Ederle becomes the first woman to swim the English Channel
8/6/1945: The United States drops an atomic bomb on Hiroshima
8/6/1962: Jamaica becomes independent of Britain
8/7/1819: Simon Bolivar defeats the Spanish at the Battle of Boyaca
8/7/1947: Thor Heyerdahl's raft Kon-Tiki runs onto a Polynesian reef after
: 101 days at sea
8/7/1960: Ivory Coast becomes independent of France
8/7/1998: Bombs destroy the United States embassies in Nairobi and
: Dar es Salaam
8/8/1967: Five nations found ASEAN, the Association of Southeast Asian Nations
8/8/1974: Richard Nixon announces that he will resign as President
8/8/2008: The Summer Olympic Games open in Beijing
8/9/1945: A second atomic bomb destroys Nagasaki
8/9/1965: Singapore leaves Malaysia and becomes an independent state
8/9/1974: Gerald Ford becomes President as Richard Nixon's resignation takes
: effect
8/10/1519: Ferdinand Magellan's five ships leave Seville
8/10/1792: Parisians storm the Tuileries Palace; the French monarchy falls
8/10/1809: Quito sets up a junta against Spanish rule, remembered in Ecuador
: as the first cry of independence
8/11/1492: Rodrigo Borgia is elected Pope as Alexander VI
8/11/1960: Chad becomes independent of France
8/11/1999: A total eclipse of the Sun crosses Europe and Asia, from Cornwall
: to India
8/12/1898: Hawaii is formally handed over to the United States
8/12/1960: NASA launches Echo 1, the first passive communications satellite
8/12/1981: IBM introduces its Personal Computer
8/12/2000: The Russian submarine Kursk sinks in the Barents Sea with all 118
: aboard
8/13/1521: Hernan Cortes takes Tenochtitlan, the Aztec capital
8/13/1704: Marlborough and Prince Eugene defeat the French and Bavarians at
: Blenheim
8/13/1960: The Central African Republic becomes independent of France
8/13/1961: East Germany begins to build the Berlin Wall
8/14/1385: Portugal defeats Castile at the Battle of Aljubarrota
8/14/1900: An international force relieves the foreign legations besieged in
: Beijing
8/14/1941: Roosevelt and Churchill issue the Atlantic Charter
8/14/1947: Pakistan becomes independent
8/15/1914: The Panama Canal opens to shipping
8/15/1945: Emperor Hirohito announces Japan's surrender over the radio
8/15/1947: India becomes independent; Jawaharlal Nehru is its first prime
: minister
8/15/1969: The Woodstock music festival opens in Bethel, New York
8/16/1819: Cavalry charge a reform meeting in Manchester: the Peterloo
: Massacre
8/16/1960: Cyprus becomes independent of Britain
8/16/1977: Elvis Presley dies at Graceland, Memphis
8/17/1807: Robert Fulton's steamboat makes its first trip up the Hudson
8/17/1945: Sukarno and Hatta proclaim the independence of Indonesia
8/17/1960: Gabon becomes independent of France
8/17/1978: The balloon Double Eagle II completes the first crossing of the
: Atlantic by balloon
8/18/1572: Henry of Navarre marries Margaret of Valois in Paris
8/18/1868: During an eclipse seen in India, Pierre Janssen finds the yellow
: spectral line later traced to helium
8/18/1920: The 19th Amendment, giving American women the vote, is ratified
8/19/14: The emperor Augustus dies at Nola
8/19/1839: The French government makes Daguerre's photographic process
: public
8/19/1942: Allied troops, most of them Canadian, raid Dieppe
8/19/1991: Hardliners try to seize power in the Soviet Union; the coup fails
: within three days
8/20/1940: Leon Trotsky is struck with an ice axe in Mexico City; he dies
: the next day
8/20/1977: NASA launches the space probe Voyager 2
8/20/1991: Estonia declares its independence from the Soviet Union
8/21/1831: Nat Turner's slave rebellion begins in Virginia
8/21/1911: The Mona Lisa is stolen from the Louvre
8/21/1959: Hawaii becomes the 50th state of the United States
8/21/1968: Warsaw Pact armies invade Czechoslovakia, ending the Prague
: Spring
8/22/1485: Henry Tudor defeats Richard III at Bosworth Field
8/22/1642: Charles I raises his standard at Nottingham; the English Civil
: War begins
8/22/1770: James Cook claims the east coast of Australia for Britain
8/22/1864: Twelve states sign the first Geneva Convention
8/23/1305: William Wallace is executed in London
8/23/1939: Germany and the Soviet Union sign the Molotov-Ribbentrop Pact
8/23/1989: Two million people join hands across the Baltic states in the
: Baltic Way
8/24/410: The Visigoths under Alaric sack Rome
8/24/1572: The St. Bartholomew's Day massacre of Huguenots begins in Paris
8/24/1814: British troops burn the White House and the Capitol in
: Washington
8/24/1991: Ukraine declares its independence
8/24/2006: Astronomers reclassify Pluto as a dwarf planet
8/25/1825: Uruguay declares its independence
8/25/1830: An opera performance in Brussels sparks the Belgian Revolution
8/25/1944: Paris is liberated from German occupation
8/26/1071: The Seljuk Turks defeat the Byzantine army at Manzikert
8/26/1346: Edward III's archers win the Battle of Crecy
8/26/1789: France's National Assembly adopts the Declaration of the Rights
: of Man and of the Citizen
8/27/1859: Edwin Drake strikes oil at Titusville, Pennsylvania
8/27/1883: The volcano Krakatoa explodes; the tsunamis kill tens of
: thousands
8/27/1896: Britain defeats Zanzibar in the shortest war on record
8/27/1928: The Kellogg-Briand Pact renouncing war is signed in Paris
8/28/1833: The Slavery Abolition Act receives royal assent in Britain
8/28/1845: The first issue of Scientific American appears
8/28/1955: Emmett Till, a 14-year-old black boy, is murdered in Mississippi
8/28/1963: Martin Luther King Jr. gives his "I Have a Dream" speech in
: Washington
8/29/1526: The Ottomans defeat the Hungarians at Mohacs; King Louis II dies
8/29/1831: Michael Faraday discovers electromagnetic induction
8/29/1949: The Soviet Union tests its first atomic bomb
8/29/2005: Hurricane Katrina strikes the coast of the Gulf of Mexico
8/30/1835: Settlers found the town of Melbourne on the Yarra River
8/30/1963: The hotline between Washington and Moscow goes into service
8/30/1999: East Timor votes for independence from Indonesia
8/31/1957: The Federation of Malaya becomes independent
8/31/1962: Trinidad and Tobago becomes independent of Britain
8/31/1980: Strikers at Gdansk win the right to form the trade union
: Solidarity
8/31/1997: Diana, Princess of Wales, dies in a car crash in Paris
