# Historical events in August, one per line, sorted by day and year.
# Each line gives month/day/year, a colon and a blank, then what happened; a
# line that begins with a colon continues the entry above it. A year written
# with a minus sign lies before the common era. Dates before 1582, and English
# dates before 1752, are in the Julian calendar, as historians usually give
# them; all later dates are Gregorian, also for countries that still kept the
# Julian calendar then (Russia before 1918, Greece before 1923).
8/2/-216: Hannibal destroys a Roman army at the Battle of Cannae
8/2/1990: Iraq invades Kuwait
8/3/1492: Christopher Columbus sails from Palos, Spain, on his first voyage
8/4/1914: Britain declares war on Germany
8/5/1858: The first telegraph cable across the Atlantic is completed
8/6/1945: The United States drops an atomic bomb on Hiroshima
8/6/1962: Jamaica becomes independent of Britain
8/7/1819: Simon Bolivar defeats the Spanish at the Battle of Boyaca
8/7/1998: Bombs destroy the United States embassies in Nairobi and
: Dar es Salaam
8/9/1945: A second atomic bomb destroys Nagasaki
8/9/1965: Singapore leaves Malaysia and becomes an independent state
8/10/1519: Ferdinand Magellan's five ships leave Seville
8/10/1792: Parisians storm the Tuileries Palace; the French monarchy falls
8/10/1809: Quito sets up a junta against Spanish rule, remembered in Ecuador
: as the first cry of independence
8/12/1981: IBM introduces its Personal Computer
8/13/1961: East Germany begins to build the Berlin Wall
8/14/1947: Pakistan becomes independent
8/15/1945: Emperor Hirohito announces Japan's surrender over the radio
8/15/1947: India becomes independent; Jawaharlal Nehru is its first prime
: minister
8/15/1969: The Woodstock music festival opens in Bethel, New York
8/17/1945: Sukarno and Hatta proclaim the independence of Indonesia
8/18/1920: The 19th Amendment, giving American women the vote, is ratified
8/19/1991: Hardliners try to seize power in the Soviet Union; the coup fails
: within three days
8/21/1968: Warsaw Pact armies invade Czechoslovakia, ending the Prague
: Spring
8/22/1770: James Cook claims the east coast of Australia for Britain
8/22/1864: Twelve states sign the first Geneva Convention
8/24/410: The Visigoths under Alaric sack Rome
8/24/1572: The St. Bartholomew's Day massacre of Huguenots begins in Paris
8/25/1825: Uruguay declares its independence
8/25/1944: Paris is liberated from German occupation
8/26/1789: France's National Assembly adopts the Declaration of the Rights
: of Man and of the Citizen
8/27/1883: The volcano Krakatoa explodes; the tsunamis kill tens of
: thousands
8/28/1963: Martin Luther King Jr. gives his "I Have a Dream" speech in
: Washington
8/29/1831: Michael Faraday discovers electromagnetic induction
8/29/2005: Hurricane Katrina strikes the coast of the Gulf of Mexico
8/31/1980: Strikers at Gdansk win the right to form the trade union
: Solidarity
8/31/1997: Diana, Princess of Wales, dies in a car crash in Paris
